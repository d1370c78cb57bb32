/*
 * Builds the three document types once into a file-wide table, hands each out through an accessor,
 * and turns a ';'-separated list of type names into a Qt file-dialog filter. The accessors and
 * dialogFilter all read the table through typeAt, so _Initialize must run before any of them.
 */
#include "engine/project/filetypes.h"

#include "engine/core/errors.h"

#include <array>
#include <memory>

namespace {

// Slots stay empty until _Initialize, and typeAt throws through checkedRef for a slot that is
// still empty.
std::array<std::unique_ptr<DocumentType>, 3> gTypes;

DocumentType makeType(const char* name, const char* extension, const char* code)
{
    DocumentType t;
    t.name = QLatin1String(name);
    t.extension = QLatin1String(extension);
    t.typeCode = QLatin1String(code);
    t.creatorCode = QStringLiteral("QTZs");
    t.mimeType = QString();
    t.imported = true;
    t.conformsTo = {};
    return t;
}

const DocumentType& typeAt(std::size_t i) { return checkedRef(gTypes[i].get(), "document type"); }

} // namespace

namespace FileTypes {

void _Initialize()
{
    // Only the first slot is tested because _Initialize fills all three together.
    if (gTypes[0])
        return;
    gTypes[0] = std::make_unique<DocumentType>(makeType("Tarvosel Pressurized File", ".qzi", "qzi"));
    gTypes[1] = std::make_unique<DocumentType>(makeType("Tarvosel PumpData File", ".qzp", "qzp"));
    gTypes[2] = std::make_unique<DocumentType>(makeType("Tarvosel Old NonPressurized File", ".qzn", "qzn"));
}

const DocumentType& TarvoselP() { return typeAt(0); }
const DocumentType& PumpDataFile() { return typeAt(1); }
const DocumentType& TarvoselNPold() { return typeAt(2); }

QString All()
{
    return QStringLiteral("Tarvosel Pressurized File;Tarvosel PumpData File;Tarvosel Old NonPressurized File;");
}

QString dialogFilter(const QString& filterText)
{
    QStringList names;
    QStringList patterns;
    QStringList entries;
    // Entries follow the order of names in filterText, not the table order. An unknown name adds
    // nothing, and a repeated name adds its entry again. For example, "Tarvosel Pressurized
    // File;Tarvosel PumpData File;" gives "Tarvosel Pressurized File, Tarvosel PumpData File
    // (*.qzi *.qzp);;Tarvosel Pressurized File (*.qzi);;Tarvosel PumpData File (*.qzp)".
    for (const QString& token : filterText.split(u';', Qt::SkipEmptyParts)) {
        for (std::size_t i = 0; i < gTypes.size(); ++i) {
            const DocumentType& t = typeAt(i);
            if (t.name != token)
                continue;
            const QString pattern = u'*' + t.extension;
            names.append(t.name);
            patterns.append(pattern);
            entries.append(t.name + QStringLiteral(" (") + pattern + u')');
        }
    }
    if (entries.size() > 1)
        entries.prepend(names.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    return entries.join(QStringLiteral(";;"));
}

} // namespace FileTypes
