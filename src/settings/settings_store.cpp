#include "settings/settings_store.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "text/cut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings
{

namespace
{

// Values are written on one line; these escapes keep line breaks, NULs and backslashes intact.
QString escape(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (const QChar c : v) {
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '\n')
            out += QLatin1String("\\n");
        else if (c == '\r')
            out += QLatin1String("\\r");
        else if (c == QChar(0))
            out += QLatin1String("\\0");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c == '\\' && i + 1 < v.size()) {
            const QChar n = v.at(++i);
            out += n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n == '0' ? QChar(0) : n;
        } else {
            out += c;
        }
    }
    return out;
}

Section* findSection(Document& doc, const QString& name)
{
    for (Section& s : doc.sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// A value of the section by name, whatever its letter case; null when there is none.
const QString* findValue(const Section& section, const QString& name)
{
    for (const auto& kv : section.values)
        if (kv.first.compare(name, Qt::CaseInsensitive) == 0) return &kv.second;
    return nullptr;
}

// Sets a value, keeping the spelling of a name that is there already.
void setValue(Section& section, const QString& name, const QString& value)
{
    for (auto& kv : section.values) {
        if (kv.first.compare(name, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    }
    section.values.append({name, value});
}

// What tells one version of the file from another without reading it: a write by this
// program or another renames a new file into place (a new inode) or changes size and times.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp stampOf(const QString& path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The parsed file, kept while the file on disk stays the same: the one-second timer asks for a
// value every second, and parsing the whole file each time costs a core on a large file.
struct ParsedCache {
    QMutex mutex;
    QString path;
    FileStamp stamp;
    Document doc;
};

ParsedCache& parsedCache()
{
    static ParsedCache cache;
    return cache;
}

Document load()
{
    const QString path = settingsFile();
    ParsedCache& cache = parsedCache();
    QMutexLocker locker(&cache.mutex);
    const FileStamp stamp = stampOf(path);
    if (stamp.exists && cache.path == path && cache.stamp == stamp) return cache.doc;
    QFile f(path);
    Document doc;
    if (f.open(QIODevice::ReadOnly)) {
        doc = parseDocument(f.readAll());
        // Only a whole read is kept: a file read half (an I/O error) is read again next time.
        if (f.error() == QFileDevice::NoError && stampOf(path) == stamp) {
            cache.path = path;
            cache.stamp = stamp;
            cache.doc = doc;
        }
    }
    return doc;
}

// The file a write replaces: the target of a symbolic link (so the link stays a link and its
// target gets the new values), or the settings file itself.
QString writeTarget()
{
    const QString path = settingsFile();
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Writes to a temporary file beside the target, flushes it and renames it over the target,
// so a reader (or a crash) sees the old file or the new one, never a half-written one.
bool replaceFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray tmp = QFile::encodeName(path + QStringLiteral(".tmp-%1").arg(::getpid()));
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) ::unlink(tmp.constData());
    return ok;
}

// Tells the user, once per run, that changes are not being saved, and why.
void reportUnsaved(const QString& reason)
{
    static bool told = false;
    if (told) return;
    told = true;
    platform::dialogs().message(
        QStringLiteral("Skyglass cannot update its settings file %1 (%2). The file is left as it "
                       "is, and changes made now will not be kept.")
            .arg(QDir::toNativeSeparators(settingsFile()), reason));
}

template <typename Change> void modify(Change change)
{
    const QString dir = platform::configDir();
    if (!QDir().mkpath(dir)) return;
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QLockFile lock(dir + QStringLiteral("/Skyglass.ini.lock"));
    lock.setStaleLockTime(5000);
    if (!lock.tryLock(5000)) return;
    const QString target = writeTarget();
    QFile f(target);
    QByteArray before;
    if (f.exists()) {
        // A file that is there but cannot be read (permissions, an I/O error) is not empty:
        // rewriting it from nothing would lose every setting and preset. Leave it alone.
        bool read = f.open(QIODevice::ReadOnly);
        if (read) {
            before = f.readAll();
            read = f.error() == QFileDevice::NoError;
        }
        if (!read) {
            reportUnsaved(f.errorString());
            return;
        }
    }
    f.close();
    Document doc = parseDocument(before);
    const bool damaged = doc.damaged;
    // A damaged file is kept aside once rather than silently overwritten.
    if (damaged && !before.isEmpty()) replaceFile(target + QStringLiteral(".damaged"), before);
    change(doc);
    doc.damaged = false;
    const QByteArray after = serialiseDocument(doc);
    // A change that changes nothing (the window closed where it opened) leaves the file as it
    // is: no rewrite and no wait for the disk.
    if (!damaged && f.exists() && after == before) return;
    if (!replaceFile(target, after)) reportUnsaved(QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString settingsFile()
{
    return platform::configDir() + QStringLiteral("/Skyglass.ini");
}

Document parseDocument(const QByteArray& bytes)
{
    Document doc;
    Section* current = nullptr;
    const QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r')) raw.chop(1);
        // A line that is not UTF-8 was written by another tool or an older version in the
        // desktop's 8-bit code page: read it as Windows-1252 and keep it (written back as UTF-8).
        const QString line = raw.isValidUtf8() ? QString::fromUtf8(raw) : text::fromPage(raw);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) continue;
        if (t.startsWith('[') && t.endsWith(']') && t.size() > 2) {
            const QString name = t.mid(1, t.size() - 2);
            current = findSection(doc, name);
            if (!current) {
                doc.sections.append(Section{name, {}});
                current = &doc.sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        const QString name = line.left(qMax<qsizetype>(eq, 0)).trimmed();
        // A value needs a section and a name that writes back as a value line (not blank, not
        // able to pass for a section).
        if (!current || name.isEmpty() || name.startsWith('[') || raw.contains('\0')) {
            doc.damaged = true;
            continue;
        }
        setValue(*current, name, unescape(line.mid(eq + 1)));
    }
    return doc;
}

QByteArray serialiseDocument(const Document& doc)
{
    QByteArray out;
    for (const Section& s : doc.sections) {
        if (!out.isEmpty()) out += '\n';
        out += '[' + s.name.toUtf8() + "]\n";
        for (const auto& kv : s.values)
            out += kv.first.toUtf8() + '=' + escape(kv.second).toUtf8() + '\n';
    }
    return out;
}

QString read_setting(const QString& section, const QString& name)
{
    Document doc = load();
    if (const Section* s = findSection(doc, section))
        if (const QString* value = findValue(*s, name)) return *value;
    return kAbsent;
}

void write_setting(const QString& section, const QString& name, const QString& value)
{
    write_settings(section, {{name, value}});
}

void write_settings(const QString& section, const QList<QPair<QString, QString>>& values)
{
    // Values the file holds already need no rewrite and no lock (the window closing where it
    // opened); the check reads the parse of the file kept since it last changed on disk.
    Document current = load();
    const Section* held = findSection(current, section);
    const bool unchanged =
        !current.damaged && held && std::all_of(values.begin(), values.end(), [&](const auto& v) {
            const QString* value = findValue(*held, v.first);
            return value && *value == v.second;
        });
    if (unchanged) return;
    modify([&](Document& doc) {
        Section* s = findSection(doc, section);
        if (!s) {
            doc.sections.append(Section{section, {}});
            s = &doc.sections.last();
        }
        for (const auto& [name, value] : values)
            setValue(*s, name, value);
    });
}

void delete_section(const QString& section)
{
    modify([&](Document& doc) {
        doc.sections.removeIf(
            [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    });
}

int toInt(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    int v = 0;
    if (t.startsWith('$') && t.size() > 1)
        v = static_cast<int>(t.mid(1).toUInt(&ok, 16));
    else
        v = t.toInt(&ok, 10);
    if (!ok) throw ConversionError{QStringLiteral("'%1' is not a valid integer value").arg(text)};
    return v;
}

bool read_flag(const QString& section, const QString& name, bool whenAbsent)
{
    const QString value = read_setting(section, name);
    return value == kAbsent ? whenAbsent : value == QLatin1String("y");
}

void write_flag(const QString& section, const QString& name, bool on)
{
    write_setting(section, name, on ? QStringLiteral("y") : QStringLiteral("n"));
}

} // namespace settings
