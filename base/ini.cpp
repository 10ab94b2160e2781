#include "base/ini.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/numbers.h"
#include "base/paths.h"

#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMutex>

#include <memory>


namespace {

constexpr int kMaxRead = 249;

// Names compared as sameName does: character by character, each lowered.
QString nameForm(QStringView name)
{
    QString out(name.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        o[i] = c < 0x80 ? QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c) : name[i].toLower();
    }
    return out;
}

// A settings file as it is now. Every call looks at the file (stat), and the content is read
// again whenever the file is another one (our writes replace it by rename), its size or time
// stamps changed, or it changed so recently that a second change could keep its time stamps;
// so a key written by another program is seen by the next read, and only the repeated
// reading of an unchanged file is saved.
struct Snapshot {
    QByteArray bytes;
    // Keys of the first section of each name (names in nameForm), first key of each name;
    // built once a file is read often, so that a large file read once is not decoded whole.
    mutable QMutex mutex;
    mutable int reads = 0;
    mutable bool indexed = false;
    mutable QHash<QString, QHash<QString, QString>> index;
};

constexpr int kReadsBeforeIndex = 16;

std::shared_ptr<const Snapshot> currentSnapshot(const QString &path)
{
    struct Entry {
        platform::FileStamp stamp;
        std::shared_ptr<const Snapshot> snapshot;
    };
    static QHash<QString, Entry> cache;
    static QMutex mutex;
    const platform::FileStamp stamp = platform::fileStamp(path);
    if (!stamp.exists)
        return {};
    {
        QMutexLocker lock(&mutex);
        auto it = cache.find(path);
        if (it != cache.end() && it->stamp == stamp && !stamp.recent())
            return it->snapshot;
    }
    auto snapshot = std::make_shared<Snapshot>();
    if (!platform::readFile(path, snapshot->bytes))
        return {};
    if (snapshot->bytes.size() != stamp.size)
        return snapshot; // changed while reading: do not keep it
    QMutexLocker lock(&mutex);
    if (cache.size() > 64)
        cache.clear();
    cache.insert(path, Entry{stamp, snapshot});
    return snapshot;
}

bool currentBytes(const QString &path, QByteArray &bytes)
{
    const auto snapshot = currentSnapshot(path);
    if (!snapshot)
        return false;
    bytes = snapshot->bytes;
    return true;
}

// Case-insensitive compare of names, character by character (umlauts included).
bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].toLower() != b[i].toLower())
            return false;
    return true;
}

struct Line {
    QByteArray raw;   // the bytes as in the file, without line end
    QByteArray end;   // "\r\n", "\n" or "" for the last line
};

QList<Line> splitRaw(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            qsizetype e = i;
            QByteArray end = "\n";
            if (e > start && bytes[e - 1] == '\r') {
                --e;
                end = "\r\n";
            }
            lines.append({bytes.mid(start, e - start), end});
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.append({bytes.mid(start), QByteArray()});
    return lines;
}

// Calls f with each line of the bytes (without its line end), in place.
template <typename F>
void forEachLine(const QByteArray &bytes, F f)
{
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype nl = bytes.indexOf('\n', start);
        qsizetype e = nl < 0 ? n : nl;
        if (nl >= 0 && e > start && bytes[e - 1] == '\r')
            --e;
        if (!f(QByteArrayView(bytes.constData() + start, e - start)))
            return;
        if (nl < 0)
            return;
        start = nl + 1;
    }
}

// Whether a line may be a section header, tested on its bytes: its first character after
// white space (as QString::trimmed() drops it: tab to CR, blank, no-break space) is "[".
// Lines outside the wanted section need no decoding unless they pass this.
bool mayBeHeader(QByteArrayView raw)
{
    for (const char c : raw) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == ' ' || (b >= 9 && b <= 13) || b == 0xA0)
            continue;
        return b == '[';
    }
    return false;
}

// The key's bytes when it is plain ASCII (lower case), else empty: then every line of the
// section is decoded and compared.
QByteArray asciiKey(const QString &key)
{
    QByteArray k;
    k.reserve(key.size());
    for (const QChar c : key) {
        if (c.unicode() >= 0x80)
            return {};
        char b = char(c.unicode());
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        k.append(b);
    }
    return k;
}

bool iniBlank(unsigned char b)
{
    return b == ' ' || (b >= 9 && b <= 13) || b == 0xA0;
}

// Whether a line of a section may hold that key, tested on its bytes: after white space the
// key's letters in any case, then white space or "=". Saves decoding the lines of a long
// section (a feed file has thousands) that cannot match; a candidate is still decoded and
// compared by the full rules.
bool mayHoldKey(QByteArrayView raw, const QByteArray &key)
{
    qsizetype i = 0;
    const qsizetype n = raw.size();
    while (i < n && iniBlank(static_cast<unsigned char>(raw[i])))
        ++i;
    if (n - i < key.size())
        return false;
    for (qsizetype j = 0; j < key.size(); ++j, ++i) {
        char b = raw[i];
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (b != key[j])
            return false;
    }
    return i == n || raw[i] == '=' || iniBlank(static_cast<unsigned char>(raw[i]));
}

// A section header: "[name]" after optional blanks; returns the trimmed name.
bool sectionName(const QString &line, QString &name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// A key line: "key=value"; returns false for lines without "=".
bool keyValue(const QString &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return true;
}

// Every key of a file by the rules of iniRead: the first section of each name, the first
// line of each key in it.
QHash<QString, QHash<QString, QString>> keyIndex(const QByteArray &bytes)
{
    QHash<QString, QHash<QString, QString>> index;
    QHash<QString, QString> *current = nullptr;
    forEachLine(bytes, [&](QByteArrayView raw) {
        if (!current && !mayBeHeader(raw))
            return true;
        const QString text = platform::fromCp1252(raw);
        QString name;
        if (sectionName(text, name)) {
            const QString form = nameForm(name);
            current = index.contains(form) ? nullptr : &index[form];
            return true;
        }
        QString k, v;
        if (current && keyValue(text, k, v)) {
            const QString form = nameForm(k);
            if (!current->contains(form))
                current->insert(form, v);
        }
        return true;
    });
    return index;
}

struct Locator {
    qsizetype sectionLine = -1;   // index of the header
    qsizetype lastContent = -1;   // last non-blank line of the section
    qsizetype keyLine = -1;
};

Locator locate(const QList<Line> &lines, const QString &section, const QString &key)
{
    Locator loc;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = platform::fromCp1252(lines[i].raw);
        QString name;
        if (sectionName(text, name)) {
            if (inSection)
                break; // first matching section only
            if (sameName(name, section)) {
                inSection = true;
                loc.sectionLine = i;
                loc.lastContent = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!text.trimmed().isEmpty())
            loc.lastContent = i;
        QString k, v;
        if (loc.keyLine < 0 && !key.isNull() && keyValue(text, k, v) && sameName(k, key))
            loc.keyLine = i;
    }
    return loc;
}

QByteArray joinRaw(const QList<Line> &lines)
{
    QByteArray out;
    for (const Line &l : lines)
        out += l.raw + l.end;
    return out;
}

// Runs a change of the file's lines under the lock beside the file and replaces it atomically.
template <typename Change>
bool modify(const QString &path, Change change)
{
    const QString folder = platform::folderOf(path);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return false;
    // A holder that died leaves its lock behind; QLockFile sees that from the process id.
    // The age limit only matters for a lock from another machine, and is generous because
    // the atomic replace waits for the disk, which can take seconds on a busy system.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(120000);
    if (!lock.tryLock(60000))
        return false;
    QByteArray bytes;
    if (QFileInfo::exists(path) && !platform::readFile(path, bytes))
        return false;
    QList<Line> lines = splitRaw(bytes);
    if (!change(lines))
        return true; // nothing to change
    return platform::writeFileAtomic(path, joinRaw(lines));
}

QString ownSection(const QString &abschnitt)
{
    return abschnitt.isEmpty() ? Programmabschnitt() : abschnitt;
}

QString rightTrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Blanks (only blanks) dropped on both sides; tabs and line breaks stay.
QString blanksTrimmed(const QString &s)
{
    qsizetype a = 0;
    while (a < s.size() && s[a] == u' ')
        ++a;
    return rightTrimmed(s.mid(a));
}

QString normKey(const QString &schluessel)
{
    const QString k = blanksTrimmed(schluessel);
    return k.isEmpty() ? QStringLiteral("NoKey") : k;
}

} // namespace

QString IniText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::plainNumber(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return platform::dateText(v.toDate());
    case QMetaType::QDateTime:
        return platform::dateTimeText(v.toDateTime());
    default:
        return v.toString();
    }
}

namespace {

QString abschnittFuer(const QString &name)
{
    const QString upper = name.toUpper();
    if (upper == QStringLiteral("DORVELIN") || upper == QStringLiteral("DORVELOL") || upper == QStringLiteral("DORVEL"))
        return QStringLiteral("Dorvel");
    if (upper == QStringLiteral("DORVMEMO"))
        return QStringLiteral("DorvMemo");
    return name;
}

} // namespace

QString Programmabschnitt()
{
    const QString name = platform::programName();
    // Asked at every settings access; the name changes only when a test sets another.
    static QString letzterName, letzterAbschnitt;
    static QMutex sperre;
    QMutexLocker lock(&sperre);
    if (name != letzterName || letzterAbschnitt.isNull()) {
        letzterName = name;
        letzterAbschnitt = abschnittFuer(name);
    }
    return letzterAbschnitt;
}


QString IniDateiPfad(const QString &datei, bool nurRechtsTrimmen)
{
    QString name = nurRechtsTrimmen ? rightTrimmed(datei) : blanksTrimmed(datei);
    if (name.isEmpty())
        return WindowsOrdner() + QStringLiteral("/Quendra.ini");
    if (name.size() < 4 || name[name.size() - 4] != u'.')
        name += QStringLiteral(".ini");
    name = platform::slashes(name);
    // The shared files of the Windows folder; a new one gets the usual spelling.
    for (const char *special : {"Win.ini", "System.ini", "Quendra.ini"}) {
        if (name.compare(QLatin1String(special), Qt::CaseInsensitive) == 0)
            return platform::resolveIn(WindowsOrdner(), QLatin1String(special));
    }
    // A name without folder is looked up in the Windows folder, as the profile functions do.
    if (!name.contains(u'/'))
        return platform::resolveIn(WindowsOrdner(), name);
    return platform::resolve(name);
}

namespace {

QString iniLesenJetzt(const QString &datei, const QString &abschnitt, const QString &schluessel,
                      const QString &vorgabe);

} // namespace

QString IniLesen(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &vorgabe)
{
    if (schluessel.isNull())
        return QStringLiteral("");
    // Within a moment of taken file stamps the files stand still, so the same question gets
    // the same answer: it is kept until the moment ends or this thread writes a file.
    const quint64 moment = platform::stampMomentId();
    if (moment == 0)
        return iniLesenJetzt(datei, abschnitt, schluessel, vorgabe);
    thread_local quint64 t_fuer = 0;
    thread_local QHash<QString, QString> t_antworten;
    if (t_fuer != moment) {
        t_antworten.clear();
        t_fuer = moment;
    }
    QString frage;
    frage.reserve(datei.size() + abschnitt.size() + schluessel.size() + vorgabe.size() + 4);
    frage += datei;
    frage += QChar(0);
    frage += abschnitt;
    frage += QChar(0);
    frage += schluessel;
    frage += vorgabe.isNull() ? QChar(1) : QChar(0);
    frage += vorgabe;
    const auto it = t_antworten.constFind(frage);
    if (it != t_antworten.cend())
        return *it;
    const QString antwort = iniLesenJetzt(datei, abschnitt, schluessel, vorgabe);
    t_antworten.insert(frage, antwort);
    return antwort;
}

namespace {

QString iniLesenJetzt(const QString &datei, const QString &abschnitt, const QString &schluessel,
                      const QString &vorgabe)
{
    QString def = rightTrimmed(vorgabe);
    def.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
    QString v = platform::iniRead(IniDateiPfad(datei), ownSection(abschnitt), normKey(schluessel), def);
    if (v.size() > kMaxRead)
        v.truncate(kMaxRead);
    v.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
    return v;
}

} // namespace

QString IniSchreiben(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    QString v = blanksTrimmed(wert);
    v.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
    v.replace(u'\n', QStringLiteral("**")); // a lone line feed would split the line
    if (v.isNull())
        v = QStringLiteral("");
    platform::iniWrite(IniDateiPfad(datei, true), ownSection(abschnitt), normKey(schluessel), v);
    return v;
}

double IniZaehlen(const QString &datei, const QString &abschnitt, const QString &schluessel, double betrag)
{
    const double alt = Val(IniLesen(datei, abschnitt, schluessel, QStringLiteral("0")));
    const double summe = alt + double(float(betrag));
    IniSchreiben(datei, abschnitt, schluessel, platform::plainNumber(platform::roundHalfAway(summe, 0)));
    // Fixed point with four decimals.
    return platform::roundHalfAway(summe, 4);
}

bool FrageFaellig(const QString &frage, int tage)
{
    const QDateTime jetzt = platform::now();
    if (tage < 0) {
        IniSchreiben(QString(), QStringLiteral("Fragen"), frage, platform::dateTimeText(jetzt.addDays(tage)));
        return true;
    }
    const QString stempel = IniLesen(QString(), QStringLiteral("Fragen"), frage, QStringLiteral("01.01.1970"));
    QDateTime dt;
    if (!platform::parseDateTime(stempel, dt))
        dt = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    const qint64 grenzen = dt.date().daysTo(jetzt.date());
    if (grenzen > tage || grenzen < 0) {
        IniSchreiben(QString(), QStringLiteral("Fragen"), frage, platform::dateTimeText(jetzt));
        return true;
    }
    return false;
}

bool EntwicklungsUmgebung()
{
    // A build switch only: nothing at run time can turn a built program into a development run.
#ifdef QUENDRA_ENTWICKLUNG
    return true;
#else
    return false;
#endif
}

namespace platform {

QString iniRead(const QString &path, const QString &section, const QString &key, const QString &fallback, bool *found)
{
    if (found)
        *found = false;
    const auto snapshot = currentSnapshot(path);
    if (!snapshot)
        return fallback;
    {
        QMutexLocker lock(&snapshot->mutex);
        if (!snapshot->indexed && ++snapshot->reads >= kReadsBeforeIndex) {
            snapshot->index = keyIndex(snapshot->bytes);
            snapshot->indexed = true;
        }
        if (snapshot->indexed) {
            const auto s = snapshot->index.constFind(nameForm(section));
            if (s == snapshot->index.cend())
                return fallback;
            const auto k = s->constFind(nameForm(key));
            if (k == s->cend())
                return fallback;
            if (found)
                *found = true;
            return *k;
        }
    }
    const QByteArray &bytes = snapshot->bytes;
    bool inSection = false;
    QString result = fallback;
    const QByteArray plainKey = asciiKey(key.trimmed());
    const bool precheck = !plainKey.isEmpty();
    forEachLine(bytes, [&](QByteArrayView raw) {
        if (!mayBeHeader(raw) && (!inSection || (precheck && !mayHoldKey(raw, plainKey))))
            return true;
        const QString text = fromCp1252(raw);
        QString name;
        if (sectionName(text, name)) {
            if (inSection)
                return false;
            inSection = sameName(name, section);
            return true;
        }
        QString k, v;
        if (keyValue(text, k, v) && sameName(k, key)) {
            if (found)
                *found = true;
            result = v;
            return false;
        }
        return true;
    });
    return result;
}

bool iniWrite(const QString &path, const QString &section, const QString &key, const QString &value)
{
    // A line feed inside a value would split its line and could start a new key or section:
    // line breaks are stored as "**", the form every reader turns back into a line break.
    QString stored = value;
    if (!stored.isNull()) {
        stored.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
        stored.replace(u'\n', QStringLiteral("**"));
    }
    return modify(path, [&](QList<Line> &lines) {
        const Locator loc = locate(lines, section, key);
        if (value.isNull()) { // delete
            if (loc.keyLine < 0)
                return false;
            lines.removeAt(loc.keyLine);
            return true;
        }
        QByteArray newLine = toCp1252(QString(key + u'=' + stored));
        if (loc.keyLine >= 0) {
            // The key keeps its spelling in the file.
            QString k, v;
            keyValue(fromCp1252(lines[loc.keyLine].raw), k, v);
            newLine = toCp1252(QString(k + u'=' + stored));
            if (lines[loc.keyLine].raw == newLine)
                return false;
            lines[loc.keyLine].raw = newLine;
            if (lines[loc.keyLine].end.isEmpty())
                lines[loc.keyLine].end = "\r\n";
            return true;
        }
        if (loc.sectionLine >= 0) {
            lines.insert(loc.lastContent + 1, {newLine, "\r\n"});
            if (lines[loc.lastContent].end.isEmpty())
                lines[loc.lastContent].end = "\r\n";
            return true;
        }
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = "\r\n";
        lines.append({toCp1252(QString(u'[' + section + u']')), "\r\n"});
        lines.append({newLine, "\r\n"});
        return true;
    });
}

bool iniDeleteSection(const QString &path, const QString &section)
{
    if (!QFileInfo::exists(path))
        return true;
    return modify(path, [&](QList<Line> &lines) {
        const Locator loc = locate(lines, section, QString());
        if (loc.sectionLine < 0)
            return false;
        qsizetype end = loc.sectionLine + 1;
        while (end < lines.size()) {
            QString name;
            if (sectionName(fromCp1252(lines[end].raw), name))
                break;
            ++end;
        }
        lines.remove(loc.sectionLine, end - loc.sectionLine);
        return true;
    });
}

QStringList iniSections(const QString &path)
{
    QStringList out;
    QByteArray bytes;
    if (!currentBytes(path, bytes))
        return out;
    forEachLine(bytes, [&](QByteArrayView raw) {
        QString name;
        if (mayBeHeader(raw) && sectionName(fromCp1252(raw), name)) {
            bool known = false;
            for (const QString &s : out)
                known = known || sameName(s, name);
            if (!known)
                out.append(name);
        }
        return true;
    });
    return out;
}

QList<QPair<QString, QString>> iniSectionEntries(const QString &path, const QString &section)
{
    QList<QPair<QString, QString>> out;
    QByteArray bytes;
    if (!currentBytes(path, bytes))
        return out;
    bool inSection = false;
    forEachLine(bytes, [&](QByteArrayView raw) {
        if (!inSection && !mayBeHeader(raw))
            return true;
        const QString text = fromCp1252(raw);
        QString name;
        if (sectionName(text, name)) {
            if (inSection)
                return false;
            inSection = sameName(name, section);
            return true;
        }
        QString k, v;
        if (keyValue(text, k, v))
            out.append({k, v});
        return true;
    });
    return out;
}

} // namespace platform
