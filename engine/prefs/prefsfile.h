#pragma once
// The preferences file: where it lives, its tags and its exact text, and
// reading it back from the parsed tree. Both the main window and the
// Preferences window write and read it through these functions; their few
// differences are the options below.

#include "engine/core/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace PrefsFile {

inline const QString Identifier = QStringLiteral("com.quenmar");
inline const QString FileName = QStringLiteral("com.quenmar.tarvosel2.plist");
inline constexpr char RootTag[] = "TarvoselPrefs";

// The folders the file is looked for in. Tests point both into a temporary
// directory so that the user's real preferences are never touched.
struct Locations {
    QString dataFolder;  // the application-data folder; the file lies in its identifier folder
    QString olderFolder; // the older preferences folder; the file lies directly in it

    // GenericDataLocation and GenericConfigLocation.
    static Locations standard();
    // Empty when the folder is unknown.
    QString currentFile() const;
    QString olderFile() const;
};

// One per-set value: its element and its field.
struct SetField {
    const char* tag;
    QString PrefType::*field;
};
// The 36 per-set values in file order.
const std::array<SetField, 36>& setFields();
// The four general flags, written from and read into the US set only.
const std::array<SetField, 4>& generalFields();

// The current coefficient and the user's coefficient rows as written.
struct CoefficientBlock {
    QString currentName;
    QString currentValue;
    QStringList names;
    QStringList values; // at least as long as names
};

struct WriteOptions {
    QString version;
    QString appPath;                  // the application's folder; empty writes a single blank
    bool orificeSizeAsNumber = false; // osize as the plain decimal of the stored text ("1/8" -> "0.125")
    // The coefficient block; absent: the US set's current coefficient and rows.
    std::optional<CoefficientBlock> coefficients;
};

// The decimal form of an orifice size text, as the engine writes a single
// ("1/8" -> "0.125", "3/32" -> "0.09375"); "0" when it is not finite ("1/0").
QString orificeSizeNumber(const QString& stored);

// The whole file text, every line ended by "\n". Every value is escaped and
// loses control characters. Throws OutOfBoundsException when a class has
// fewer inside diameters than sizes or there are fewer coefficient values
// than names; nothing is produced then.
QString composeText(const PrefType& us, const PrefType& metric, const WriteOptions& options);

// Writes the text whole through saveWholeFile, creating the folder chain first.
// The old file stays in place until the new one is complete. Throws
// RuntimeException with the reason when it cannot.
void saveText(const QString& path, const QString& text);

// The folder of the running program, native form; empty when unknown.
QString applicationFolderPath();

// The program's version as the build names it: the project version.
QString programVersion();

// Fills the sets from the file text. Values come from the parsed tree: the
// first child element of that name, its text unescaped, empty when absent.
// The US set gets the general flags, its 36 values, its pipe classes, the
// current coefficient and the coefficient rows; the metric set its 36
// values and its pipe classes. The size rows of class k are those of the
// PipeType elements whose name attribute is k. Fields the file does not
// carry are left alone. Throws XmlException, changing nothing, when the
// text is not well-formed or its root is not TarvoselPrefs; std::bad_alloc
// when memory runs out.
void parseText(const QByteArray& bytes, PrefType& us, PrefType& metric);

} // namespace PrefsFile
