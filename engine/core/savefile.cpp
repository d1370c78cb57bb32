#include "engine/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString shown(const QString& path) { return u'"' + QDir::toNativeSeparators(path) + u'"'; }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString sizeText(qint64 bytes)
{
    if (bytes % ReadLimit::MB == 0)
        return QStringLiteral("%1 MB").arg(bytes / ReadLimit::MB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes it now: 0, or the system's reason, which some file systems
    // (NFS) give for a failed write only here.
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The rename is an entry of the folder: it reaches the disk only with the folder itself.
bool syncFolderOf(const QString& file, int& error)
{
    const QString real = QFileInfo(file).canonicalFilePath();
    if (real.isEmpty())
        return true;
    FileDescriptor dir(
        ::open(QFile::encodeName(QFileInfo(real).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a folder; their renames are as safe as they get.
    if (dir.get() < 0 || ::fsync(dir.get()) == 0 || errno == EINVAL || errno == ENOTSUP)
        return true;
    error = errno;
    return false;
}

// 0, or the system's reason when the bytes could not all be written. A
// write that stops part-way is followed by one that says why.
int writeAll(int fd, const QByteArray& bytes, off_t offset = -1)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const auto left = static_cast<size_t>(bytes.size() - done);
        const ssize_t n = offset < 0 ? ::write(fd, bytes.constData() + done, left)
                                     : ::pwrite(fd, bytes.constData() + done, left, offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

// A device or a pipe is written as it stands: a save file would put a regular
// file in its place, renamed over it (a device node, for root).
bool writeToDevice(const QString& path, const QByteArray& bytes, QString& error)
{
    const auto failed = [&](int code) {
        error = QStringLiteral("Could not write %1: %2").arg(shown(path), systemError(code));
        return false;
    };
    // Non-blocking, so that a pipe nobody reads fails at once instead of waiting for ever.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return failed(errno);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (const int code = writeAll(fd.get(), bytes); code != 0)
        return failed(code);
    const int closing = fd.close();
    return closing == 0 ? true : failed(closing);
}

// Puts `bytes` into an open regular file from its start and cuts it there.
int overwrite(int fd, const QByteArray& bytes)
{
    if (const int code = writeAll(fd, bytes, 0); code != 0)
        return code;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The file itself takes the new bytes, for a file whose folder takes no new
// file or whose owner a new file could not keep. The room is claimed first,
// so that a full disk or a size limit fails before the old bytes change; a
// write that still fails puts the old bytes back.
bool rewriteInPlace(const QString& path, const QByteArray& bytes, QString& error)
{
    const auto failed = [&](int code) {
        error = QStringLiteral("Could not write %1: %2").arg(shown(path), systemError(code));
        return false;
    };
    const QByteArray native = QFile::encodeName(path);
    FileDescriptor fd(::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    const bool readable = fd.get() >= 0;
    if (!readable)
        fd.reset(::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return failed(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return failed(errno);
    if (!S_ISREG(st.st_mode))
        return failed(EINVAL);
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(bytes.size()) > limit.rlim_cur)
        return failed(EFBIG);
    if (!bytes.isEmpty() && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        return failed(errno);

    QByteArray before;
    if (readable) {
        try {
            before.resize(static_cast<qsizetype>(st.st_size));
            if (::pread(fd.get(), before.data(), static_cast<size_t>(before.size()), 0) != before.size())
                before.clear();
        } catch (const std::bad_alloc&) {
            before.clear();
        }
    }
    if (const int code = overwrite(fd.get(), bytes); code != 0) {
        if (readable && before.size() == st.st_size)
            overwrite(fd.get(), before);
        return failed(code);
    }
    const int closing = fd.close();
    return closing == 0 ? true : failed(closing);
}

// The extended attributes a save carries over: the access ACL, and the
// user's own attributes (a file manager's tags and comments). Security labels
// are the system's to set.
bool carriedOver(const QByteArray& name) { return name == "system.posix_acl_access" || name.startsWith("user."); }

// The names of a file's carried-over attributes; false with errno set when
// they can't be listed. A file system without attributes has none.
bool attributeNames(int fd, const char* path, QList<QByteArray>& names)
{
    names.clear();
    for (;;) {
        const ssize_t size = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray list(size, Qt::Uninitialized);
        const ssize_t got =
            fd >= 0 ? ::flistxattr(fd, list.data(), list.size()) : ::listxattr(path, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue; // grew in between
        if (got < 0)
            return false;
        list.truncate(got);
        for (const QByteArray& name : list.split('\0')) {
            if (!name.isEmpty() && carriedOver(name))
                names.append(name);
        }
        return true;
    }
}

bool attributeValue(const char* path, const QByteArray& name, QByteArray& value)
{
    for (;;) {
        const ssize_t size = ::getxattr(path, name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(size);
        const ssize_t got = ::getxattr(path, name.constData(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value.truncate(got);
        return true;
    }
}

// Gives the new file at `fd` the old file's ACL and user attributes, and
// drops what it has beyond them (an ACL inherited from the folder), so that
// no one may do more with the saved file than with the old one. False with
// errno set when that can't be done.
bool keepAttributes(const char* oldPath, int fd)
{
    QList<QByteArray> wanted;
    QList<QByteArray> present;
    if (!attributeNames(-1, oldPath, wanted) || !attributeNames(fd, nullptr, present))
        return false;
    for (const QByteArray& name : present) {
        if (!wanted.contains(name) && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    for (const QByteArray& name : wanted) {
        QByteArray value;
        if (!attributeValue(oldPath, name, value)) {
            if (errno == ENODATA)
                continue; // removed in between
            return false;
        }
        if (::fsetxattr(fd, name.constData(), value.constData(), static_cast<size_t>(value.size()), 0) != 0)
            return false;
    }
    return true;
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
    if (!S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 is not a regular file").arg(shown(path));
        return false;
    }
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
    const auto failed = [&](const QString& reason) {
        error = QStringLiteral("Could not write %1: %2").arg(shown(path), reason);
        return false; // the temporary file goes with `file`
    };
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode))
        return writeToDevice(path, bytes, error);
    const bool replacing = exists && S_ISREG(old.st_mode);
    // A new file would take only one of the file's names: the others would
    // keep the old text without a word.
    if (replacing && old.st_nlink > 1)
        return rewriteInPlace(path, bytes, error);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder that takes no new file may still hold a file that can be written.
        if (replacing)
            return rewriteInPlace(path, bytes, error);
        return failed(file.errorString());
    }
    // Written here, not through QFileDevice, which counts a write that stops
    // part-way as no error and so has no reason to give.
    if (const int code = writeAll(file.handle(), bytes); code != 0)
        return failed(systemError(code));
    if (replacing) {
        struct stat made {};
        if (::fstat(file.handle(), &made) != 0)
            return failed(systemError(errno));
        if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
            // A colleague's file in a shared folder must not change hands;
            // where the system won't give the new file its owner, the old
            // file takes the new bytes instead.
            if (::fchown(file.handle(), old.st_uid, old.st_gid) != 0) {
                file.cancelWriting();
                return rewriteInPlace(path, bytes, error);
            }
        }
        // The ACL decides who may do what; where the new file can't have the
        // old one's, the old file takes the new bytes.
        if (!keepAttributes(QFile::encodeName(path).constData(), file.handle())) {
            file.cancelWriting();
            return rewriteInPlace(path, bytes, error);
        }
        // A change of owner clears the set-id bits, and dropping an inherited
        // ACL leaves its mask as the group's bits. Only then: some file
        // systems (FAT) refuse any change of mode.
        if (::fstat(file.handle(), &made) != 0)
            return failed(systemError(errno));
        if ((made.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(file.handle(), old.st_mode & 07777) != 0)
            return failed(systemError(errno));
    }
    // commit() syncs too but renames even when the sync fails, and a disk that
    // fills or fails only then must keep the old file.
    if (::fsync(file.handle()) != 0)
        return failed(systemError(errno));
    if (!file.commit())
        return failed(file.errorString());

    // Without this the rename may be lost in a power cut after the old file's blocks were freed.
    int failure = 0;
    if (!syncFolderOf(path, failure)) {
        error = QStringLiteral("%1 was written but the folder could not be synced to disk: %2")
                    .arg(shown(path), systemError(failure));
        return false;
    }
    return true;
}

QString keepDamagedBeside(const QString& path, QString& error)
{
    QString backup = path + QStringLiteral(".bak");
    const auto failed = [&](int code) {
        error = QStringLiteral("Could not keep %1 as %2: %3").arg(shown(path), shown(backup), systemError(code));
        return QString();
    };
    const QByteArray native = QFile::encodeName(path);
    FileDescriptor source(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (source.get() < 0)
        return failed(errno);
    struct stat st {};
    if (::fstat(source.get(), &st) != 0)
        return failed(errno);
    if (!S_ISREG(st.st_mode))
        return failed(EINVAL);
    // Only the name goes: an older backup that is a link to the file, or
    // shares its inode, must not take the damaged bytes through it.
    const QByteArray kept = QFile::encodeName(backup);
    if (::unlink(kept.constData()) != 0 && errno != ENOENT) {
        error = QStringLiteral("Could not replace the backup %1").arg(shown(backup));
        return {};
    }
    // The owner's alone until it has the file's own permissions.
    FileDescriptor copy(
        ::open(kept.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (copy.get() < 0)
        return failed(errno);
    const auto discard = [&](int code) { // closed or not
        copy.reset();
        ::unlink(kept.constData());
        return failed(code);
    };
    QByteArray chunk(qsizetype{64} * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(source.get(), chunk.data(), static_cast<size_t>(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return discard(errno);
        if (n == 0)
            break;
        if (const int code = writeAll(copy.get(), QByteArray::fromRawData(chunk.constData(), n)); code != 0)
            return discard(code);
    }
    // No one may read the backup who could not read the file: where its ACL
    // can't come along, the owner alone may. A file system that refuses any
    // change of mode (FAT) keeps the one it gives all its files.
    mode_t mode = st.st_mode & 0777;
    if (!keepAttributes(native.constData(), copy.get()))
        mode &= 0700;
    static_cast<void>(::fchmod(copy.get(), mode));
    if (::fsync(copy.get()) != 0)
        return discard(errno);
    if (const int code = copy.close(); code != 0)
        return discard(code);
    // The file's own name is saved over next: the damaged bytes must be on disk first.
    int failure = 0;
    if (!syncFolderOf(backup, failure))
        return discard(failure);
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
        if (mark.encoding == QStringConverter::Utf8)
            return rest.toByteArray();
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
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}
