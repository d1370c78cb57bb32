#pragma once
// A file's ACL through the acl package's tools, and its extended attributes,
// for checks that a save or a backup keeps who may do what with the file.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/xattr.h>

// Runs setfacl or getfacl; its output, or a null array when it could not run
// or failed.
inline QByteArray facl(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    QByteArray out = tool.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// Numeric ids, no comment lines; a link's target.
inline QByteArray aclOf(const QString& path)
{
    return facl(QStringLiteral("getfacl"), {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("-a"), path});
}

inline bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// The value, or a null array when the file has no such attribute.
inline QByteArray attributeOf(const QString& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, size);
}
