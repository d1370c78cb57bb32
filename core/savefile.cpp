/*
 * Reads files and replaces them whole on POSIX systems. saveWholeFile resolves a symbolic link to
 * its target and clears temporaries left by killed saves. It then writes into a locked temporary
 * in the same folder (an unnamed O_TMPFILE file when allowed and accepted, else a randomly named
 * sibling), fsyncs it, gives it the old file's mode bits, renames it over the target and fsyncs
 * the folder. The flock each save holds on its temporary is what lets removeStaleTempFiles tell a
 * live temporary from an abandoned one. readWholeFile reads a regular file up to a byte limit; the
 * other helpers keep a damaged file as ".bak" and turn marked or unmarked bytes into UTF-8 or
 * text.
 */
#include "core/savefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read once at the start of each save; turning it off forces the named-temporary path.
std::atomic<bool> unnamedTempFilesAllowed{true};
// Once seedTempFileNames has run, temporary names come from this generator and repeat for the same
// seed; until then the global generator is used.
std::optional<QRandomGenerator> seededTempNames;

const QLatin1String kTempMark(".tarvosel-save-");
// Temporary names are the target path, the mark and six letters or digits, e.g.
// "plan.xml.tarvosel-save-a9Zk3Q".
constexpr int kTempRandomLength = 6;

QString shown(const QString& path) { return u'"' + QDir::toNativeSeparators(path) + u'"'; }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A limit that is a whole number of MB prints as, say, "16 MB"; any other, like 1500, prints as
// "1500 bytes".
QString sizeText(qint64 bytes)
{
    if (bytes % ReadLimit::MB == 0)
        return QStringLiteral("%1 MB").arg(bytes / ReadLimit::MB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Owns one POSIX descriptor and closes it on destruction or reset; copying is deleted so each
// descriptor is closed once, and -1 means none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool isTempSuffix(QStringView rest)
{
    // Exactly six ASCII letters or digits, the shape newTempPath appends, so a user file that only
    // starts with the prefix is never touched.
    return rest.size() == kTempRandomLength && std::all_of(rest.begin(), rest.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
           });
}

QString newTempPath(const QString& target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + kTempMark;
    for (int i = 0; i < kTempRandomLength; ++i)
        name += QLatin1Char(letters[(seededTempNames ? &*seededTempNames : QRandomGenerator::global())->bounded(62)]);
    return name;
}

// A save killed before its rename leaves its named temporary file behind.
// Every save holds a lock on its own while it lives, so a file that can be
// locked belongs to no running save.
void removeStaleTempFiles(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + kTempMark;
    // Hidden is included so the temporaries of a dot-named target, which are hidden too, are also
    // found.
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (!name.startsWith(prefix) || !isTempSuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QByteArray native = QFile::encodeName(path);
        // O_NOFOLLOW skips symbolic links and O_NONBLOCK keeps a FIFO under that name from
        // blocking the open; only regular files go on to be locked.
        FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        struct stat opened {};
        struct stat named {};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        // Failing to get the lock means a live save holds it; a flock is released when the holding
        // descriptor closes, including when its process dies.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Only the file that was locked, not one created since under that name.
        if (::lstat(native.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(native.constData());
    }
}

// Loops because write may take fewer bytes than asked. Chunks are capped at 1 GiB, EINTR retries,
// and a zero-byte write is reported as ENOSPC so the loop cannot spin.
bool writeAll(int fd, const QByteArray& bytes, int& error)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Opens the file the save writes into: an unnamed one in `folder` when
// tried and the folder takes them, else a new one named after `target`.
// -1 with the reason in `error` when neither can be made.
int openTempFile(const QString& target, const QString& folder, bool tryUnnamed, bool& unnamed, QString& tempPath,
                 int& error)
{
#ifdef O_TMPFILE
    // O_TMPFILE makes a file with no name in the folder; when the call fails, the named path below
    // is used instead.
    if (tryUnnamed) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            unnamed = true;
            return fd;
        }
    }
#else
    Q_UNUSED(folder);
    Q_UNUSED(tryUnnamed);
#endif
    unnamed = false;
    // O_EXCL makes the open fail on a name that exists, so a collision retries with fresh random
    // letters up to 100 times; any other error stops at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = newTempPath(target);
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            tempPath = candidate;
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    // errno still holds the last open's failure, which is EEXIST when all 100 names were taken.
    error = errno;
    return -1;
}

// Links an unnamed file into the folder under a name of the pattern; empty when it cannot.
QString nameUnnamed(int fd, const QString& target)
{
    // linkat with AT_SYMLINK_FOLLOW through the descriptor's /proc entry gives the unnamed file a
    // directory entry, and a taken name retries as in openTempFile.
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = newTempPath(target);
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, QFile::encodeName(candidate).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return candidate;
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

bool readWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO or a device cannot wait for ever.
    FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        error = QStringLiteral("Could not open %1: %2").arg(shown(path), systemError(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = QStringLiteral("Could not read %1: %2").arg(shown(path), systemError(errno));
        return false;
    }
    // Only regular files go on, so st_size is a real length that the limit check below can use.
    if (!S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 is not a regular file").arg(shown(path));
        return false;
    }
    // Built once because three exits share it, including growth found while reading.
    const QString tooLarge = QStringLiteral("%1 is larger than %2").arg(shown(path), sizeText(maxBytes));
    if (st.st_size > maxBytes) {
        error = tooLarge;
        return false;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    try {
        // One byte more than the size shows a file that grows while it is read.
        QByteArray data(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            // The buffer is full, so the file has reached or passed its stat size. Growth doubles
            // plus 4096 but stops at maxBytes + 1, so filling that last byte proves the file too
            // large. Size 100 with limit 150: the buffer is 101; if that fills, it grows to
            // min(151, 4298) = 151.
            if (got == data.size()) {
                if (got > maxBytes) {
                    error = tooLarge;
                    return false;
                }
                data.resize(static_cast<qsizetype>(std::min<qint64>(maxBytes + 1, got * 2 + 4096)));
            }
            const ssize_t n = ::read(fd.get(), data.data() + got, static_cast<size_t>(data.size() - got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = QStringLiteral("Could not read %1: %2").arg(shown(path), systemError(errno));
                return false;
            }
            // End of file; got can be below the stat size if the file shrank, and the truncate
            // below trims the spare room.
            if (n == 0)
                break;
            got += n;
        }
        if (got > maxBytes) {
            error = tooLarge;
            return false;
        }
        data.truncate(static_cast<qsizetype>(got));
        bytes = std::move(data);
        return true;
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("There is not enough memory to read %1").arg(shown(path));
        return false;
    }
}

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    // A symbolic link stays one: its target is what gets replaced.
    QString target = path;
    // symLinkTarget gives an absolute path, so the temporary and the folder that is synced are the
    // link target's; an empty result keeps the link path itself.
    if (QFileInfo(path).isSymLink()) {
        const QString linked = QFileInfo(path).symLinkTarget();
        if (!linked.isEmpty())
            target = linked;
    }
    const QString folder = QFileInfo(target).absolutePath();
    // Clears abandoned temporaries of this target first, so repeated killed saves do not pile up.
    removeStaleTempFiles(target);

    struct stat oldStat {};
    // The old mode is taken before writing; with no old file, the new one keeps 0666 filtered by
    // the umask.
    const bool hadOld = ::stat(QFile::encodeName(target).constData(), &oldStat) == 0;

    // At most two passes: every pass after the first forces tryUnnamed to false, so the continue
    // below retries once with a named file.
    for (bool tryUnnamed = unnamedTempFilesAllowed.load();; tryUnnamed = false) {
        bool unnamed = false;
        QString tempPath;
        int failure = 0;
        FileDescriptor fd(openTempFile(target, folder, tryUnnamed, unnamed, tempPath, failure));
        if (fd.get() < 0) {
            error = QStringLiteral("Could not create a file in %1: %2").arg(shown(folder), systemError(failure));
            return false;
        }
        // Only a named temporary is unlinked; an unnamed one has no entry and disappears when fd
        // closes.
        const auto removeTemp = [&] {
            if (!tempPath.isEmpty())
                ::unlink(QFile::encodeName(tempPath).constData());
        };
        // Held until the rename, so that no other save takes this file for a stale one.
        if (::flock(fd.get(), LOCK_EX) != 0 || !writeAll(fd.get(), bytes, failure) || ::fsync(fd.get()) != 0) {
            // writeAll sets failure itself, but a failing flock or fsync leaves it 0, so errno is
            // taken then.
            if (failure == 0)
                failure = errno;
            removeTemp();
            error = QStringLiteral("Could not write %1: %2").arg(shown(target), systemError(failure));
            return false;
        }
        if (unnamed) {
            // A name of our pattern lets the rename below replace the old file in one step.
            tempPath = nameUnnamed(fd.get(), target);
            if (tempPath.isEmpty())
                continue; // the unnamed file cannot be linked here: write a named one instead
        }
        if (hadOld)
            ::fchmod(fd.get(), oldStat.st_mode & 07777);
        // A rename within one folder replaces the target in one step: readers see either the old
        // file or the whole new one, and on failure the old file is left as it was.
        if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0) {
            const int renameError = errno;
            removeTemp();
            error = QStringLiteral("Could not replace %1: %2").arg(shown(target), systemError(renameError));
            return false;
        }
        break;
    }

    // Without this the rename may be lost in a power cut after the old file's blocks were freed.
    FileDescriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is not treated as an error, and EINVAL and ENOTSUP from fsync
    // are also accepted.
    if (dir.get() >= 0 && ::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        error = QStringLiteral("%1 was written but the folder could not be synced to disk: %2")
                    .arg(shown(target), systemError(errno));
        return false;
    }
    return true;
}

void allowUnnamedTempFiles(bool allowed) { unnamedTempFilesAllowed.store(allowed); }

// Once called, every later temporary name comes from the seeded generator.
void seedTempFileNames(quint32 seed) { seededTempNames.emplace(seed); }

QString keepDamagedBeside(const QString& path, KeepDamaged how, QString& error)
{
    // Keeps one backup per file: an existing ".bak" is deleted first, because QFile::copy and
    // QFile::rename do not overwrite.
    const QString backup = path + QStringLiteral(".bak");
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
        error = QStringLiteral("Could not replace the backup %1").arg(shown(backup));
        return {};
    }
    QFile file(path);
    // Copy leaves the damaged file in place; Rename moves it away so that path becomes free.
    const bool kept = how == KeepDamaged::Copy ? file.copy(backup) : file.rename(backup);
    if (!kept) {
        error = QStringLiteral("Could not keep %1 as %2: %3").arg(shown(path), shown(backup), file.errorString());
        return {};
    }
    return backup;
}

QByteArray utf8FromMarkedText(const QByteArray& bytes)
{
    struct Mark {
        const char* bytes;
        qsizetype size;
        QStringConverter::Encoding encoding;
    };
    // UTF-32LE before UTF-16LE: its mark begins with the other's.
    static const Mark marks[] = {
        {"\xFF\xFE\x00\x00", 4, QStringConverter::Utf32LE}, {"\x00\x00\xFE\xFF", 4, QStringConverter::Utf32BE},
        {"\xFF\xFE", 2, QStringConverter::Utf16LE},         {"\xFE\xFF", 2, QStringConverter::Utf16BE},
        {"\xEF\xBB\xBF", 3, QStringConverter::Utf8},
    };
    for (const Mark& mark : marks) {
        if (!bytes.startsWith(QByteArrayView(mark.bytes, mark.size)))
            continue;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(mark.size);
        // A UTF-8 mark is only stripped and the rest is returned unchanged; bytes with no mark at
        // all are also returned unchanged.
        if (mark.encoding == QStringConverter::Utf8)
            return rest.toByteArray();
        // A stateless decoder converts the rest in one call, and its result is re-encoded as
        // UTF-8.
        QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
        const QString text = decoder(rest);
        return text.toUtf8();
    }
    return bytes;
}

QString textFromUtf8OrLatin1(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    // Any invalid UTF-8 sends the whole input to Latin-1, which maps each byte to one character,
    // so this call always yields text.
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}
