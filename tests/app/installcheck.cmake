# Installs the build into a temporary DESTDIR and starts the installed program
# in its start-up check mode (offscreen, a home of its own): it must find its
# catalogue, help index and pictures in the installed data folder and show no
# message. Arguments: BUILD_DIR, WORK_DIR, BINDIR, DATADIR (full install paths).

file(REMOVE_RECURSE "${WORK_DIR}")
set(dest "${WORK_DIR}/dest")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${dest}" ${CMAKE_COMMAND} --install "${BUILD_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(program "${dest}${BINDIR}/tarvosel")
set(data "${dest}${DATADIR}/tarvosel")
foreach(file "${program}" "${data}/PumpData.xml" "${data}/Tarvosel_Help/help.xml" "${data}/pictures/TZSplash_2018.jpg")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}\n${out}")
  endif()
endforeach()

set(home "${WORK_DIR}/home")
foreach(dir home home/data home/config home/cache runtime)
  file(MAKE_DIRECTORY "${WORK_DIR}/${dir}")
endforeach()
file(CHMOD "${WORK_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    "HOME=${home}" "XDG_DATA_HOME=${home}/data" "XDG_CONFIG_HOME=${home}/config" "XDG_CACHE_HOME=${home}/cache"
    "XDG_RUNTIME_DIR=${WORK_DIR}/runtime" QT_QPA_PLATFORM=offscreen TARVOSEL_START_CHECK=1
    "${program}"
  WORKING_DIRECTORY "${WORK_DIR}"
  TIMEOUT 60
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "installed program says:\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program's start-up check failed (${rc})")
endif()
if(err MATCHES "message: " OR err MATCHES "cannot find")
  message(FATAL_ERROR "the installed program showed a message")
endif()
string(FIND "${err}" "files: ${data}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed program did not read its files from ${data}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
