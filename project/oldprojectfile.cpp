/*
 * Reads project files in an older key/value text layout into OldProjectValues, and later copies
 * them onto a SystemType. parseOldProjectFile splits the bytes into lines, takes the first line as
 * the system type marker, and splits each later line into a key and a value at a separator. Only
 * keys that kKeys lists for that system type are kept, each converted by its member's type. A
 * float that does not parse ends the whole parse with an error. applyOldProjectValues then copies
 * just the keys recorded, in file order.
 */
#include "project/oldprojectfile.h"

#include "core/savefile.h"
#include "project/textvalues.h"

#include <variant>

namespace {

using Field = std::variant<float SystemType::*, std::int64_t SystemType::*, QString SystemType::*>;

// A known key, the system types that accept it and the SystemType member it fills; several old
// keys, such as TransLength, fill the PreV members.
struct OldKey {
    const char* key;
    bool pressurized;
    bool nonPressurized;
    Field field;
};

const OldKey kKeys[] = {
    {"OrificeSize", true, false, &SystemType::OrificeSize},
    {"ResidualHead", true, false, &SystemType::ResidualHead},
    {"OrificeSpacing", true, false, &SystemType::OrificeSpacing},
    {"LateralsPerCell", true, false, &SystemType::LateralsPerCell},
    {"LateralLength", true, false, &SystemType::LateralLength},
    {"LateralPC", true, false, &SystemType::LateralPC},
    {"LateralSize", true, false, &SystemType::LateralSize},
    {"ValveModel", true, true, &SystemType::ValveModel},
    {"ManifoldLength", true, false, &SystemType::ManifoldLength},
    {"ManifoldPC", true, false, &SystemType::ManifoldPC},
    {"ManifoldSize", true, false, &SystemType::ManifoldSize},
    {"ManifoldLift", true, false, &SystemType::ManifoldLift},
    {"TransLength", true, true, &SystemType::TransLengthPreV},
    {"TransPC", true, true, &SystemType::TransPCPreV},
    {"TransSize", true, true, &SystemType::TransSizePreV},
    {"DischSize", true, true, &SystemType::DischSize},
    {"Flowmeter", true, true, &SystemType::Flowmeter},
    {"Addon", true, true, &SystemType::Addon},
    {"AddonLbl", true, true, &SystemType::AddonLbl},
    {"ProjectName", true, true, &SystemType::ProjectName},
    {"ProjectName2", true, true, &SystemType::ProjectName2},
    {"DesignFlow", false, true, &SystemType::DesignFlow},
    {"DischargeLift", false, true, &SystemType::DischargeLift},
};

// The first entry with the name decides: a key known only for the other system type gives null, as
// an unknown key does.
const OldKey* findKey(const QString& key, bool pressurized)
{
    for (const OldKey& k : kKeys) {
        if (key == QLatin1String(k.key))
            return (pressurized ? k.pressurized : k.nonPressurized) ? &k : nullptr;
    }
    return nullptr;
}

// Old files were written on machines with other default encodings.
QString decode(const QByteArray& bytes) { return textFromUtf8OrLatin1(bytes); }

// Splits at CR, LF or CRLF. Example: a CR LF b LF LF c gives a, b, an empty line and c; a trailing
// line break adds no empty last line.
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
    // The first line is a marker only: if it decodes to exactly this text the file is pressurized,
    // otherwise non-pressurized, and it is never read as a key.
    result.pressurized = !lines.isEmpty() && decode(lines.first()) == QLatin1String("Tarvosel");

    for (qsizetype li = 1; li < lines.size(); ++li) {
        const QByteArray& line = lines[li];
        // The first separator is searched for first; the second is tried only when the first is
        // absent from the line.
        QByteArray sep = sepUtf8;
        qsizetype first = line.indexOf(sep);
        if (first < 0) {
            sep = sepLatin1;
            first = line.indexOf(sep);
        }
        // A line without a separator is all key with an empty value; with one, the value runs to
        // the next separator, so any text after a second separator is dropped.
        QByteArray keyBytes = line;
        QByteArray valueBytes;
        if (first >= 0) {
            keyBytes = line.left(first);
            const qsizetype valueStart = first + sep.size();
            const qsizetype second = line.indexOf(sep, valueStart);
            valueBytes = second < 0 ? line.mid(valueStart) : line.mid(valueStart, second - valueStart);
        }
        const QString key = decode(keyBytes);
        const OldKey* k = findKey(key, result.pressurized);
        if (!k)
            continue;
        const QString value = decode(valueBytes);
        // Whole numbers and text are always stored; only a float conversion can fail.
        const bool stored = std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(result.values.*member)>;
                if constexpr (std::is_same_v<T, float>) {
                    return ProjectText::toSingle(value, result.values.*member);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    result.values.*member = ProjectText::toInteger(value);
                    return true;
                } else {
                    result.values.*member = value;
                    return true;
                }
            },
            k->field);
        if (!stored) {
            // Line numbers count from 1, and out is left untouched on failure.
            error = QStringLiteral("Line %1: the value of %2 is not a usable number").arg(li + 1).arg(key);
            return false;
        }
        // A repeated key keeps its last value but is listed once, at its first place.
        if (!result.keys.contains(key))
            result.keys.append(key);
    }
    out = std::move(result);
    return true;
}

void applyOldProjectValues(const OldProjectValues& old, SystemType& project)
{
    for (const QString& key : old.keys) {
        // Each recorded key is checked against the table again with the parsed system type.
        const OldKey* k = findKey(key, old.pressurized);
        if (!k)
            continue;
        std::visit([&](auto member) { project.*member = old.values.*member; }, k->field);
    }
}
