#include "base/codec.h"

#include "base/dateien.h"
#include "base/fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five undefined bytes, which map to U+0080+n.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

inline char16_t decodeByte(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0) {
        char16_t u = kHigh[b - 0x80];
        return u ? u : char16_t(b);
    }
    return char16_t(b);
}

inline int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

// Both directions first copy every character as if the code page were Latin-1 (a loop the
// compiler turns into vector code) and note whether a character outside the shared range
// occurred; only then are those few characters mapped one by one. Files of hundreds of
// thousands of lines pass through here.
#if defined(__GNUC__) && !defined(__clang__)
#define QUENDRA_VEKTOR __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define QUENDRA_VEKTOR
#endif

QUENDRA_VEKTOR void decodeInto(const unsigned char *in, qsizetype n, char16_t *out)
{
    bool besonders = false;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i null = _mm_setzero_si128();
    const __m128i maskeE0 = _mm_set1_epi8(char(0xE0)), wert80 = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        besonders |= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(b, maskeE0), wert80)) != 0;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(b, null));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(b, null));
    }
#endif
    for (; i < n; ++i) {
        out[i] = in[i];
        besonders |= (in[i] & 0xE0) == 0x80;
    }
    if (besonders)
        for (qsizetype i = 0; i < n; ++i)
            if ((in[i] & 0xE0) == 0x80)
                out[i] = decodeByte(in[i]);
}

QUENDRA_VEKTOR void encodeInto(const char16_t *in, qsizetype n, char *out)
{
    bool besonders = false;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i null = _mm_setzero_si128();
    const __m128i hoch = _mm_set1_epi16(short(0xFF00)), wert80 = _mm_set1_epi16(0x80), wert1F = _mm_set1_epi16(0x1F);
    // A character is special above 0xFF or from 0x80 to 0x9F.
    const auto besondere = [&](__m128i x) {
        const __m128i klein = _mm_cmpeq_epi16(_mm_and_si128(x, hoch), null);
        const __m128i c1 = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(x, wert80), wert1F), null);
        return _mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(klein, _mm_cmpeq_epi16(x, x)), _mm_and_si128(klein, c1)));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i + 8));
        besonders |= (besondere(a) | besondere(b)) != 0;
        // Exact for every character up to 0xFF; the special ones are mapped below.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n; ++i) {
        out[i] = char(in[i]);
        besonders |= (in[i] >= 0x80 && in[i] < 0xA0) || in[i] > 0xFF;
    }
    if (besonders) {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = in[i];
            if ((u >= 0x80 && u < 0xA0) || u > 0xFF) {
                const int c = encodeChar(u);
                out[i] = c < 0 ? '?' : char(c);
            }
        }
    }
}

} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    decodeInto(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
               reinterpret_cast<char16_t *>(s.data()));
    return s;
}

QByteArray toCp1252(QStringView text)
{
    QByteArray b(text.size(), Qt::Uninitialized);
    encodeInto(text.utf16(), text.size(), b.data());
    return b;
}

void toCp1252Into(QStringView text, char *out)
{
    encodeInto(text.utf16(), text.size(), out);
}

bool isCp1252(QChar c)
{
    return encodeChar(c.unicode()) >= 0;
}

QStringList linesFromCp1252(QByteArrayView bytes)
{
    QStringList lines;
    const char *d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    const auto line = [&](qsizetype von, qsizetype bis) {
        QString l(bis - von, Qt::Uninitialized);
        decodeInto(reinterpret_cast<const unsigned char *>(d + von), bis - von, reinterpret_cast<char16_t *>(l.data()));
        lines.append(std::move(l));
    };
    while (start < n) {
        const void *lf = std::memchr(d + start, '\n', size_t(n - start));
        if (!lf)
            break;
        const qsizetype i = static_cast<const char *>(lf) - d;
        line(start, i > start && d[i - 1] == '\r' ? i - 1 : i);
        start = i + 1;
    }
    if (start < n)
        line(start, n);
    return lines;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', start)) {
        qsizetype end = i;
        if (end > start && text[end - 1] == u'\r')
            --end;
        lines.append(text.mid(start, end - start));
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray joinCrLf(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    QByteArray out(total, Qt::Uninitialized);
    char *p = out.data();
    for (const QString &l : lines) {
        encodeInto(reinterpret_cast<const char16_t *>(l.constData()), l.size(), p);
        p += l.size();
        *p++ = '\r';
        *p++ = '\n';
    }
    return out;
}

namespace {

thread_local FileError t_lastError;

// Records the failure of a helper call and gives its German text.
bool failed(const QString &path, int code, QString *error)
{
    t_lastError = {code, path};
    if (error)
        *error = SystemFehlerText(code, path);
    return false;
}

void started()
{
    t_lastError = {};
}

// Retries a system call that an interruption broke off.
template <typename F>
auto retried(F call)
{
    auto r = call();
    while (r < 0 && errno == EINTR)
        r = call();
    return r;
}

// Writes all bytes; 0 or the errno of the write that failed.
int writeAll(int fd, const char *data, qint64 n)
{
    while (n > 0) {
        const ssize_t w = retried([&] { return ::write(fd, data, size_t(std::min<qint64>(n, qint64(1) << 30))); });
        if (w < 0)
            return errno;
        if (w == 0)
            return EIO;
        data += w;
        n -= w;
    }
    return 0;
}

// Closes the descriptor; 0 or the errno (a file system may report a failed write only here).
int closeChecked(int fd)
{
    // An interrupted close has closed the descriptor all the same.
    if (::close(fd) < 0 && errno != EINTR)
        return errno;
    return 0;
}

// The file a path names in the end: symbolic links are followed, so a link keeps pointing
// at the file that is replaced.
QString linkTarget(const QString &path)
{
    QString target = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo fi(target);
        if (!fi.isSymLink())
            break;
        target = fi.symLinkTarget();
    }
    return target;
}

} // namespace

FileError lastFileError()
{
    return t_lastError;
}

void setLastFileError(const QString &path, int code)
{
    t_lastError = {code, path};
}

int openRegularFile(const QString &path, int flags, int *code, int mode)
{
    const QByteArray name = QFile::encodeName(path);
    const auto keineDatei = [](const struct stat &st) { return S_ISDIR(st.st_mode) ? EISDIR : kNoRegularFile; };
    int fehler = 0;
    int fd = -1;
    struct stat st{};
    // Looked at before it is opened: opening a device may act on it, and a pipe waits for
    // its other end.
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fehler = keineDatei(st);
    } else {
        // Without waiting, should a pipe or a terminal take the file's place meanwhile.
        fd = retried([&] { return ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode); });
        if (fd < 0) {
            fehler = errno;
            // A pipe without a reader refuses a writer that does not wait.
            if (fehler == ENXIO && ::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
                fehler = keineDatei(st);
        } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            fehler = errno;
            if (::fstat(fd, &st) == 0)
                fehler = keineDatei(st);
            ::close(fd);
            fd = -1;
        } else {
            // A regular file: its reads and writes may wait for the disk as usual.
            const int art = ::fcntl(fd, F_GETFL);
            if (art >= 0)
                ::fcntl(fd, F_SETFL, art & ~O_NONBLOCK);
        }
    }
    if (code)
        *code = fd < 0 ? fehler : 0;
    return fd;
}

bool readFile(const QString &path, QByteArray &bytes, QString *error, qint64 limit)
{
    started();
    int code = 0;
    const int fd = openRegularFile(path, O_RDONLY, &code);
    if (fd < 0)
        return failed(path, code, error);
    struct stat st{};
    ::fstat(fd, &st);
    if (limit >= 0 && st.st_size > limit) {
        ::close(fd);
        return failed(path, kFileTooLong, error);
    }
    // The file is read straight into a buffer of its size; what it grew by meanwhile is read
    // in blocks.
    QByteArray out;
    qsizetype got = 0;
    if (st.st_size > 0)
        out.resize(qsizetype(st.st_size));
    char block[1 << 14];
    while (true) {
        const bool inBuffer = got < out.size();
        char *into = inBuffer ? out.data() + got : block;
        const size_t room = inBuffer ? size_t(out.size() - got) : sizeof block;
        const ssize_t r = retried([&] { return ::read(fd, into, room); });
        if (r < 0) {
            const int code = errno;
            ::close(fd);
            return failed(path, code, error);
        }
        if (r == 0)
            break;
        if (!inBuffer)
            out.append(block, qsizetype(r));
        got += qsizetype(r);
        // A file that keeps growing while it is read is cut off at the limit, not followed.
        if (limit >= 0 && got > limit) {
            ::close(fd);
            return failed(path, kFileTooLong, error);
        }
    }
    ::close(fd);
    out.truncate(got);
    bytes = std::move(out);
    return true;
}

bool readTextLines(const QString &path, QStringList &lines, QString *error)
{
    QByteArray bytes;
    if (!readFile(path, bytes, error))
        return false;
    lines = linesFromCp1252(bytes);
    return true;
}

bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    forgetStamps();
    started();
    const QString target = linkTarget(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat st{};
    const bool exists = ::stat(name.constData(), &st) == 0;
    // A folder, pipe or device stays what it is: written into, a pipe would wait for a reader
    // and a device take the data; renamed over, it would be replaced by a file.
    if (exists && !S_ISREG(st.st_mode))
        return failed(path, S_ISDIR(st.st_mode) ? EISDIR : kNoRegularFile, error);
    // A write-protected file stays as it is, although its folder would let it be replaced.
    if (exists && ::access(name.constData(), W_OK) != 0)
        return failed(path, errno, error);

    // The new content goes to a new file beside it, which replaces the old one only when it
    // is complete and on the disk: a failure at any point leaves the old file as it was.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = name + '.' + QByteArray::number(QRandomGenerator::global()->generate() % 0x1000000, 36);
        fd = retried([&] {
            return ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        });
        if (fd < 0 && errno != EEXIST)
            return failed(path, errno, error);
    }
    if (fd < 0)
        return failed(path, EEXIST, error);
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    int code = writeAll(fd, bytes.constData(), bytes.size());
    // A file system that cannot sync (EINVAL) has nothing more to write.
    if (code == 0 && ::fdatasync(fd) < 0 && errno != EINVAL)
        code = errno;
    const int closing = closeChecked(fd);
    if (code == 0)
        code = closing;
    // Looked at again: what took the file's place meanwhile is not replaced either.
    struct stat jetzt{};
    if (code == 0 && ::stat(name.constData(), &jetzt) == 0 && !S_ISREG(jetzt.st_mode))
        code = S_ISDIR(jetzt.st_mode) ? EISDIR : kNoRegularFile;
    if (code == 0 && ::rename(temp.constData(), name.constData()) < 0)
        code = errno;
    if (code != 0) {
        ::unlink(temp.constData());
        return failed(path, code, error);
    }
    return true;
}

namespace {

bool anhaengen(const QString &path, const QByteArray &bytes, bool eigeneZeile, QString *error)
{
    forgetStamps();
    started();
    int code = 0;
    const int fd = openRegularFile(path, (eigeneZeile ? O_RDWR : O_WRONLY) | O_APPEND | O_CREAT, &code);
    if (fd < 0)
        return failed(path, code, error);
    struct stat st{};
    if (::fstat(fd, &st) < 0) {
        code = errno;
        ::close(fd);
        return failed(path, code, error);
    }
    QByteArray text = bytes;
    if (eigeneZeile && st.st_size > 0) {
        // A file edited elsewhere may lack its last line end: the new lines must not be
        // glued onto its last line.
        char letztes = '\n';
        const ssize_t r = retried([&] { return ::pread(fd, &letztes, 1, st.st_size - 1); });
        if (r < 0)
            code = errno;
        else if (letztes == '\r')
            text.prepend('\n');
        else if (letztes != '\n')
            text.prepend("\r\n");
    }
    if (code == 0)
        code = writeAll(fd, text.constData(), text.size());
    // A failed append takes back what it wrote: an archive never keeps half an entry.
    if (code != 0)
        retried([&] { return ::ftruncate(fd, st.st_size); });
    const int closing = closeChecked(fd);
    if (code == 0)
        code = closing;
    return code == 0 || failed(path, code, error);
}

} // namespace

bool appendFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return anhaengen(path, bytes, false, error);
}

bool appendLines(const QString &path, const QByteArray &lines, QString *error)
{
    return anhaengen(path, lines, true, error);
}

} // namespace platform
