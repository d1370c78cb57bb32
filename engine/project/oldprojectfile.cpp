/*
 * Reads the older line-based project format into a detached OldProjectValues, then copies only the
 * keys that were found into a project. splitLines breaks the bytes into lines. parseOldProjectFile
 * looks up each key with fieldByOldKey for the system type the marker gives, and converts the
 * value according to the member's type. applyOldProjectValues looks up each recorded key again and
 * copies just that member. Parsing fills a local result and hands it over only on success, so a
 * failed parse leaves out unchanged.
 */
#include "engine/project/oldprojectfile.h"

#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/savefile.h"
#include "engine/project/projectfields.h"

#include <variant>

namespace Project {

namespace {

// Old files were written on machines with other default encodings.
QString decode(const QByteArray& bytes) { return textFromUtf8OrLatin1(bytes); }

// Each CR, LF or CR LF ends a line, so "a\r\nb\n" gives "a" and "b", while "a\r\rb" gives "a", an
// empty line and "b". Text after the last terminator becomes a line of its own. A final terminator
// adds no empty line.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

} // namespace

bool parseOldProjectFile(const QByteArray& bytes, OldProjectValues& out, QString& error)
{
    static const QByteArray sepUtf8("||\xC2\xB0||");
    static const QByteArray sepLatin1("||\xB0||");

    OldProjectValues result;
    const QList<QByteArray> lines = splitLines(bytes);
    // An empty input gives no lines and therefore a non-pressurized result.
    result.pressurized = !lines.isEmpty() && decode(lines.first()) == QLatin1String("Tarvosel");

    // The marker line holds no key, so key reading starts at the second line.
    for (qsizetype li = 1; li < lines.size(); ++li) {
        const QByteArray& line = lines[li];
        QByteArray sep = sepUtf8;
        qsizetype first = line.indexOf(sep);
        if (first < 0) {
            sep = sepLatin1;
            first = line.indexOf(sep);
        }
        // A line without a separator is taken whole as a key with an empty value. With two or more
        // separators, the value ends at the second one.
        QByteArray keyBytes = line;
        QByteArray valueBytes;
        if (first >= 0) {
            keyBytes = line.left(first);
            const qsizetype valueStart = first + sep.size();
            const qsizetype second = line.indexOf(sep, valueStart);
            valueBytes = second < 0 ? line.mid(valueStart) : line.mid(valueStart, second - valueStart);
        }
        const QString key = decode(keyBytes);
        const ProjectField* k = fieldByOldKey(key, result.pressurized);
        // Unknown keys, and keys meant for the other system type, are skipped without error.
        if (!k)
            continue;
        const QString value = decode(valueBytes);
        const bool stored = std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, float SystemType::*>) {
                    const std::optional<float> v = Num::fittingSingle(value);
                    result.values.*member = v.value_or(0.0f);
                    return v.has_value();
                } else if constexpr (std::is_same_v<M, std::int64_t SystemType::*>) {
                    // Integers are always accepted as parseInteger reads them; only a single can
                    // fail the parse.
                    result.values.*member = Num::parseInteger(value);
                    return true;
                } else if constexpr (std::is_same_v<M, QString SystemType::*>) {
                    QString text = value;
                    // The cut is called before textCut is read, so every text is cut even after an
                    // earlier one has already set the flag.
                    result.textCut = cutToTextField(member, text) || result.textCut;
                    result.values.*member = std::move(text);
                    return true;
                } else {
                    return true;
                }
            },
            k->member);
        if (!stored) {
            error = QStringLiteral("Line %1: the value of %2 is not a usable number").arg(li + 1).arg(key);
            return false;
        }
        // A key repeated on a later line overwrites the value but is listed only once.
        if (!result.keys.contains(key))
            result.keys.append(key);
    }
    out = std::move(result);
    return true;
}

void applyOldProjectValues(const OldProjectValues& old, SystemType& project)
{
    bool orificeRead = false;
    for (const QString& key : old.keys) {
        const ProjectField* k = fieldByOldKey(key, old.pressurized);
        if (!k)
            continue;
        copyField(*k, old.values, project);
        const auto* single = std::get_if<float SystemType::*>(&k->member);
        // The test compares the member pointer, so only the row holding OrificeSize counts,
        // whatever its key.
        orificeRead = orificeRead || (single && *single == &SystemType::OrificeSize);
    }
    // An old file holds the orifice size as a number only. The text the
    // orifice box shows must stand for that number: a stored "1/8" beside a
    // read 0.1875 would show one size and compute another, and leaving the
    // box would store the shown one.
    if (orificeRead && Globals::StringDivision(project.OrificeSizeStr) != project.OrificeSize)
        project.OrificeSizeStr = Num::text(project.OrificeSize);
}

} // namespace Project
