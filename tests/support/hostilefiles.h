#pragma once
// What bad luck or an attacker puts where a reader expects its file: the
// cases every reader of outside input is tested against.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <QStringEncoder>
#include <atomic>
#include <chrono>
#include <pugixml.hpp>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace HostileFiles {

enum class Kind {
    Folder,
    Fifo,
    DevZero,    // a link to /dev/zero: endless bytes
    Sparse,     // a sparse file one byte above the reader's limit, costing no disk
    Unreadable, // opens but every read fails, also for root: a link to /proc/self/mem
    Empty,
    Utf16, // the given text as UTF-16LE with its byte order mark
};

// Puts at `path` a device like /dev/`name` ("full": every write fails as on a
// full disk; "null": every write is taken): a node of its own where the test
// may make one (root), so that a writer that replaces it harms nothing; else
// a link to the system's, which only root could replace.
inline bool makeDevice(const QString& path, const char* name)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool full = qstrcmp(name, "full") == 0;
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, full ? 7 : 3)) == 0)
        return true;
    return QFile::link(QStringLiteral("/dev/") + QLatin1String(name), path);
}

inline bool makeFullDevice(const QString& path) { return makeDevice(path, "full"); }

// Whether `path` (followed through links) is a character device.
inline bool isCharacterDevice(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Puts that kind of file at `path`; `limit` is the reader's size limit,
// `text` the content of the UTF-16 file.
inline bool make(const QString& path, Kind kind, qint64 limit, const QString& text = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Folder: return QDir().mkdir(path);
    case Kind::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::DevZero: return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Unreadable: return QFile::link(QStringLiteral("/proc/self/mem"), path);
    case Kind::Sparse: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(limit + 1);
    }
    case Kind::Empty: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    }
    case Kind::Utf16: {
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = utf16(text);
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    }
    return false;
}

// While it lives, a reader that blocks opening a FIFO at `path` is let go
// after `limitMs`, so that a test fails instead of hanging.
class FifoWatchdog {
public:
    FifoWatchdog(const QString& path, int limitMs)
        : m_thread([this, native = QFile::encodeName(path), limitMs] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
              while (!m_stop.load() && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              // Opening for writing succeeds only while a reader waits; closing gives it end of file.
              while (!m_stop.load()) {
                  const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                      m_released.store(true);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {}
    ~FifoWatchdog()
    {
        m_stop.store(true);
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // True when a reader had blocked and had to be let go.
    bool released() const { return m_released.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

// While it lives, every allocation of the XML parser fails, as when memory runs out.
class XmlParserOutOfMemory {
public:
    XmlParserOutOfMemory()
        : m_allocate(pugi::get_memory_allocation_function()), m_deallocate(pugi::get_memory_deallocation_function())
    {
        pugi::set_memory_management_functions([](size_t) -> void* { return nullptr; }, m_deallocate);
    }
    ~XmlParserOutOfMemory() { pugi::set_memory_management_functions(m_allocate, m_deallocate); }
    XmlParserOutOfMemory(const XmlParserOutOfMemory&) = delete;
    XmlParserOutOfMemory& operator=(const XmlParserOutOfMemory&) = delete;

private:
    pugi::allocation_function m_allocate;
    pugi::deallocation_function m_deallocate;
};

// A reader given one of these files must answer within this time.
inline constexpr int kAnswerWithinMs = 3000;

// Runs `read`, which reads the file at `path`; false when it did not answer
// in time or blocked on a FIFO until it was let go.
template <typename Read>
bool answersInTime(const QString& path, Read&& read)
{
    FifoWatchdog watchdog(path, kAnswerWithinMs);
    QElapsedTimer timer;
    timer.start();
    read();
    return timer.elapsed() < kAnswerWithinMs && !watchdog.released();
}

// The rows every reader refuses, for a reader whose limit is `limitMB`: the
// kind of file and a text its reason holds.
inline void addRefusedRows(int limitMB)
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << Kind::Folder << QStringLiteral("is not a regular file");
    QTest::newRow("FIFO") << Kind::Fifo << QStringLiteral("is not a regular file");
    QTest::newRow("/dev/zero") << Kind::DevZero << QStringLiteral("is not a regular file");
    QTest::newRow("sparse file above the limit") << Kind::Sparse << QStringLiteral("is larger than %1 MB").arg(limitMB);
    QTest::newRow("every read fails") << Kind::Unreadable << QStringLiteral("Could not read");
}

} // namespace HostileFiles
