#pragma once
// Where the tests find their files: the source tree, fixed when the test is
// built, so that a test binary runs by hand as well as under CTest.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace Fixtures {

inline QString sourcePath(const QString& relative) { return QStringLiteral(TARVOSEL_SOURCE_DIR "/") + relative; }

// A home folder of the test's own for as long as it lives, so that the
// platform's standard folders (Documents, ...) lie inside it; HOME and
// XDG_CONFIG_HOME come back as they were.
class TemporaryHome {
public:
    TemporaryHome() : m_oldHome(qgetenv("HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_oldHome);
        if (m_oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

} // namespace Fixtures
