#pragma once
// Whole-file reading and writing for every file the program keeps or takes
// in: reads are bounded and never wait on a device, and a save replaces the
// old file only once every byte of the new one is on disk.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The largest file each reader takes in. Real files are far smaller; the
// limits only keep a wrong or hostile file from exhausting memory.
namespace ReadLimit {
inline constexpr qint64 MB = qint64{1024} * 1024;
inline constexpr qint64 Project = 16 * MB; // both project formats
inline constexpr qint64 Recents = 16 * MB;
inline constexpr qint64 Preferences = 16 * MB;
inline constexpr qint64 Catalogue = 256 * MB;
inline constexpr qint64 HelpIndex = 16 * MB;
} // namespace ReadLimit

// Reads the whole regular file at `path` into `bytes`. False, with a reason
// that names the file, when it cannot be opened, is not a regular file (a
// folder, a FIFO, a device: never waited on), is larger than `maxBytes`, or
// cannot be read or held in memory; `bytes` is then left as it was.
bool readWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error);

// Writes the whole file through QSaveFile: the bytes go to a temporary file
// in the same folder (unnamed where the folder allows it), which is synced
// and then renamed over `path` (a symbolic link's target), and the folder is
// synced so that the rename survives a power cut. False with the system's
// reason in `error` when the file could not be written whole; the old file,
// if any, is then left as it was. The new file keeps the old one's
// permissions, owner, group, ACL and user attributes. Where it can't have
// them, where the folder takes no new file, or where the file has more than
// one name (hard links), the old file is written in place instead, once
// there is room for every byte. A path that names a device or a pipe
// (/dev/null, say) is written to as it stands.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString& error);

// Copies the file at `path` (a symbolic link's target) to "<path>.bak", a
// file of its own that replaces an older backup and takes the file's mode,
// ACL and user attributes, synced to disk before it returns: the file stays
// in place, for the new one to be saved through its own name. The backup
// path, or empty with the reason in `error`.
QString keepDamagedBeside(const QString& path, QString& error);

// A text file's bytes as UTF-8: a UTF-16 or UTF-32 text that begins with its
// byte order mark is converted, a UTF-8 byte order mark is dropped, and any
// other bytes come back unchanged.
QByteArray utf8FromMarkedText(const QByteArray& bytes);

// The bytes as UTF-8 when they are valid UTF-8, else as Latin-1: files written
// on machines with another default encoding still read letter for letter.
QString textFromUtf8OrLatin1(const QByteArray& bytes);
