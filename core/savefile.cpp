#include "core/savefile.h"

#include <QSaveFile>

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // commit() alone may not see a failed flush of buffered data (a full disk,
    // a file size limit) and would rename a cut-off file over the old one, so
    // flush and count the bytes before committing.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        file.size() != bytes.size()) {
        error = file.errorString();
        if (error.isEmpty() || file.error() == QFileDevice::NoError)
            error = QStringLiteral("Only part of the file could be written");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
