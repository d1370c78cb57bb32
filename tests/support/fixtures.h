#pragma once
// Where the tests find their files: the source tree, fixed when the test is
// built, so that a test binary runs by hand as well as under CTest.
#include <QString>

namespace Fixtures {

inline QString sourcePath(const QString& relative) { return QStringLiteral(TARVOSEL_SOURCE_DIR "/") + relative; }

} // namespace Fixtures
