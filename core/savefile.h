#pragma once
// Writes a whole file through QSaveFile: the old file is replaced only once
// every byte of the new one is on disk.

#include <QByteArray>
#include <QString>

// False with the reason in `error` when the file could not be written whole;
// the old file, if any, is then left as it was.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString& error);
