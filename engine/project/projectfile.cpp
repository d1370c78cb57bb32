/*
 * Writes the project file as tag text and reads it back without touching the open project. Writing
 * walks projectFields() in order and turns each row into one tab-indented element through
 * elementText. Reading goes through parseProjectFile, which picks the old line format or the
 * current one; parseCurrent then fills a CurrentProjectValues by text search. applyProjectFile
 * then takes a successful read and copies it over a project already seeded from the stored
 * settings. It also adds to the catalogue each pipe that the catalogue lacks, using the diameter
 * saved in the file.
 */
#include "engine/project/projectfile.h"

#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/core/savefile.h"
#include "engine/core/version.h"
#include "engine/project/projectfields.h"

#include <QFileInfo>
#include <pugixml.hpp>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>
#include <variant>

namespace Project {

QString shortVersionText() { return QStringLiteral(TARVOSEL_VERSION); }

namespace {

// Rows other than Field carry std::monostate and give empty text. Text members are returned as
// they are, while float and integer members go through the matching Num::text overload.
QString fieldText(const ProjectField& field, const SystemType& p)
{
    return std::visit(
        [&](auto member) -> QString {
            if constexpr (std::is_same_v<decltype(member), std::monostate>)
                return {};
            else if constexpr (std::is_same_v<decltype(member), QString SystemType::*>)
                return p.*member;
            else
                return Num::text(p.*member);
        },
        field.member);
}

// Each Element kind gives its own text. Units are written 1 for metric and 0 otherwise, and the
// system type is inverted: a pressurized project is written 0.
QString elementText(const ProjectField& field, const SystemType& p, const ProjectSettings& settings,
                    const PipeClassType& catalogue)
{
    switch (field.element) {
    case Element::Field: return fieldText(field, p);
    case Element::Version: return shortVersionText();
    case Element::Units: return Num::text(std::int64_t{isMetric(settings.units) ? 1 : 0});
    case Element::SystemType: return Num::text(std::int64_t{settings.pressurized ? 0 : 1});
    case Element::Diameter: {
        // at() throws for an index outside pipeRuns(); a pipe of -1 cast to size_t does so too, so
        // every Diameter row must carry an index from 0 to 3.
        const PipeRun& run = pipeRuns().at(static_cast<std::size_t>(field.pipe));
        return Num::text(catalogue.PipeID(p.*run.pipeClass, p.*run.size, settings.units));
    }
    case Element::Coefficient: return Num::text(settings.coefficient);
    case Element::ChosenPumps: return settings.curveList;
    }
    // This is reached only for a value outside the enumerators, and it writes an empty element.
    return {};
}

} // namespace

QString projectFileText(const SystemType& p, const ProjectSettings& settings, const PipeClassType& catalogue)
{
    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    t += QStringLiteral("<Tarvosel>\n");
    // Rows are written in table order, so the file's element order is the order of
    // projectFields().
    for (const ProjectField& field : projectFields())
        t += u'\t' + Globals::XMLMakeNode(elementText(field, p, settings, catalogue), QLatin1String(field.tag)) + u'\n';
    t += QStringLiteral("</Tarvosel>\n");
    return t;
}

bool writeProjectFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    QString error;
    // saveWholeFile fills `error`, which becomes the message's detail.
    if (saveWholeFile(path, text.toUtf8(), error))
        return true;
    Globals::DisplayMessage(QStringLiteral("An error occurred in writing the project file:"), error,
                            QStringLiteral("OK"), QString(), QString(), 0, true);
    return false;
}

bool writeProjectFile(const QString& path, const SystemType& project, const ProjectSettings& settings,
                      const PipeClassType& catalogue)
{
    // Checking the path here avoids building the whole text for an empty path.
    if (path.isEmpty())
        return false;
    return writeProjectFile(path, projectFileText(project, settings, catalogue));
}

bool isOldProjectText(const QByteArray& bytes)
{
    // These are plain substring tests on the whole byte text, not a parse.
    return bytes.contains("VersionNum") && !bytes.contains("<version>") && !bytes.contains("<metricflag>") &&
           !bytes.contains("<pressurizedflag>");
}

namespace {

// Each value is cut out of the raw text and only then unescaped, so text
// inside a value can neither end it early nor pose as another element.
QString elementValue(const QString& raw, const char* tag)
{
    // The value is taken from the raw text before XMLClean unescapes it.
    return Globals::XMLClean(Globals::ParseKey(QLatin1String(tag), raw, 1));
}

bool holdsElement(const QString& raw, const char* tag)
{
    const QLatin1String name(tag);
    // This tests only that both tags occur somewhere; it does not check their order or nesting.
    return raw.contains(u'<' + name + u'>') && raw.contains(QStringLiteral("</") + name + u'>');
}

// Our writer always gives a well-formed document under <Tarvosel>; anything
// else was cut off or changed since.
bool wellFormed(const QString& raw)
{
    const QByteArray utf8 = raw.toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(utf8.constData(), static_cast<std::size_t>(utf8.size()),
                                                          pugi::parse_minimal, pugi::encoding_utf8);
    // The parse result only sets the damaged flag in parseCurrent; a text that is not well-formed
    // is still read.
    return parsed && std::string_view(doc.document_element().name()) == "Tarvosel";
}

// Everything is built in the local `c` and moved into `out` only at the end, so a failed parse
// leaves `out` and `damaged` as the caller had them.
bool parseCurrent(const QString& raw, CurrentProjectValues& out, bool& damaged, QString& error)
{
    CurrentProjectValues c;
    QString firstError;
    // A number no single holds would load as the largest single and quietly change the project.
    const auto single = [&](const ProjectField& field, const QString& text) {
        const std::optional<float> v = Num::fittingSingle(text);
        if (!v && firstError.isEmpty())
            firstError = QStringLiteral("The value of %1 is not a usable number").arg(QLatin1String(field.tag));
        return v.value_or(0.0f);
    };
    bool holdsAny = false;
    bool textCut = false;
    for (const ProjectField& field : projectFields()) {
        // Once one element has been found, the short-circuit skips the later holdsElement
        // searches.
        holdsAny = holdsAny || holdsElement(raw, field.tag);
        const QString text = elementValue(raw, field.tag);
        switch (field.element) {
        case Element::Field:
            std::visit(
                [&](auto member) {
                    using M = decltype(member);
                    if constexpr (std::is_same_v<M, QString SystemType::*>) {
                        QString value = text;
                        // cutToTextField is written first so that it runs for every text, even
                        // after an earlier cut has already set textCut.
                        textCut = cutToTextField(member, value) || textCut;
                        c.values.*member = std::move(value);
                    } else if constexpr (std::is_same_v<M, float SystemType::*>)
                        c.values.*member = single(field, text);
                    else if constexpr (std::is_same_v<M, std::int64_t SystemType::*>)
                        c.values.*member = Num::parseInteger(text);
                },
                field.member);
            break;
        case Element::Version: break;
        case Element::Units: c.settings.units = unitsFromFlag(Num::parseInteger(text)); break;
        // Only the exact text "0" means pressurized; any other text, an empty one included, means
        // non-pressurized.
        case Element::SystemType: c.settings.pressurized = text == QLatin1String("0"); break;
        case Element::Diameter: c.savedDiameters.at(static_cast<std::size_t>(field.pipe)) = text; break;
        // A coefficient of 0 is kept here; applyProjectFile then keeps the stored one.
        case Element::Coefficient: c.settings.coefficient = single(field, text); break;
        case Element::ChosenPumps: c.settings.curveList = text; break;
        }
    }
    // An empty file, a picture or a text of another kind is no project.
    if (!holdsAny) {
        error = QStringLiteral("The file holds none of the elements of a Tarvosel project");
        return false;
    }
    if (c.values.ProjectType < 0 || c.values.ProjectType > 2) {
        error = QStringLiteral("The project type %1 is not 0, 1 or 2").arg(c.values.ProjectType);
        return false;
    }
    if (!firstError.isEmpty()) {
        error = firstError;
        return false;
    }
    // The damaged flag is worked out only when the read succeeds.
    damaged = textCut || !wellFormed(raw);
    out = std::move(c);
    return true;
}

} // namespace

ProjectReadResult parseProjectFile(const QByteArray& bytes)
{
    ProjectReadResult result;
    // The status starts as Failed, so it becomes Read only when the chosen parser succeeds;
    // Missing is left to readProjectFile.
    result.status = ProjectReadResult::Status::Failed;
    bool ok = false;
    // A byte order mark is dealt with before the format test, so the old-format check sees UTF-8
    // bytes.
    const QByteArray text = utf8FromMarkedText(bytes);
    if (isOldProjectText(text)) {
        result.contents.oldFormat = true;
        ok = parseOldProjectFile(text, result.contents.old, result.error);
        result.contents.damaged = result.contents.old.textCut;
    } else {
        // Only current-format text falls back to Latin-1 when it is not valid UTF-8.
        ok = parseCurrent(textFromUtf8OrLatin1(text), result.contents.current, result.contents.damaged, result.error);
    }
    if (ok)
        result.status = ProjectReadResult::Status::Read;
    return result;
}

ProjectReadResult readProjectFile(const QString& path)
{
    // A default result has status Missing, and it is returned as is for an empty path or a missing
    // file.
    ProjectReadResult result;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return result;
    QByteArray bytes;
    if (!readWholeFile(path, ReadLimit::Project, bytes, result.error)) {
        result.status = ProjectReadResult::Status::Failed;
    } else {
        try {
            result = parseProjectFile(bytes);
        } catch (const std::bad_alloc&) {
            // The result is reset so that no partly parsed contents come back with the Failed
            // status.
            result = ProjectReadResult();
            result.status = ProjectReadResult::Status::Failed;
            result.error = QStringLiteral("There is not enough memory to read the file");
        }
    }
    if (result.status == ProjectReadResult::Status::Failed)
        Globals::DisplayMessage(QStringLiteral("An error occurred in reading project file:"), result.error,
                                QStringLiteral("OK"), QString(), QString(), 0, true);
    return result;
}

bool collectMissingPipe(std::vector<PipeType>& classes, const QString& pipeClass, const QString& size,
                        const QString& savedIdInches, Units units)
{
    // A blank name or an unknown diameter would only add an empty or unusable
    // row to the pipe popups.
    if (pipeClass.isEmpty() || size.isEmpty())
        return false;
    const std::optional<float> inches = Num::fittingSingle(savedIdInches);
    // The negated comparison also turns away a NaN, since NaN > 0 is false.
    if (!inches || !(*inches > 0))
        return false;
    // For a US project the saved text is kept exactly as written, not reformatted.
    QString id = savedIdInches;
    if (isMetric(units)) {
        const float mm = Globals::UnitConvert(*inches, 4, 1);
        if (!std::isfinite(mm))
            return false;
        id = Num::text(mm);
    }
    PipeType* entry = nullptr;
    // The search runs backwards, so the last entry with that name gets the size.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
        if (it->Name == pipeClass) {
            entry = &*it;
            break;
        }
    }
    if (!entry) {
        classes.push_back(PipeType{pipeClass, {}, {}});
        // The pointer into `classes` is taken after the push_back and nothing is added to the
        // vector again before it is used, so it stays valid.
        entry = &classes.back();
    }
    entry->Size.append(size);
    entry->ID.append(id);
    return true;
}

AppliedProject applyProjectFile(const ProjectFileContents& contents, const ProjectSettings& stored, SystemType& project,
                                PipeClassType& catalogue)
{
    // The result starts as the stored settings, so anything the file does not set stays as stored.
    AppliedProject applied{stored, false};
    if (contents.oldFormat) {
        // In the old format only the system type is taken from the file; the units, coefficient
        // and chosen pumps stay as stored.
        applied.settings.pressurized = contents.old.pressurized;
        applyOldProjectValues(contents.old, project);
        return applied;
    }

    const CurrentProjectValues& c = contents.current;
    for (const ProjectField& field : projectFields())
        copyField(field, c.values, project);
    applied.settings.units = c.settings.units;
    applied.settings.pressurized = c.settings.pressurized;
    if (c.settings.coefficient != 0)
        applied.settings.coefficient = c.settings.coefficient;
    applied.settings.curveList = c.settings.curveList;

    // The catalogue's own diameter wins for every pipe it knows.
    std::vector<PipeType> missing;
    for (std::size_t i = 0; i < pipeRuns().size(); ++i) {
        const PipeRun& run = pipeRuns()[i];
        const QString& pipeClass = c.values.*run.pipeClass;
        const QString& size = c.values.*run.size;
        // The lookup uses the file's units, the same units collectMissingPipe stores the diameter
        // in. For example, if runs 0 and 2 are unknown and run 2 was saved as "-1", only run 0 is
        // added and the flag is true.
        if (catalogue.PipeID(pipeClass, size, c.settings.units) == -1.0f)
            applied.pipeClassesAdded =
                collectMissingPipe(missing, pipeClass, size, c.savedDiameters[i], c.settings.units) ||
                applied.pipeClassesAdded;
    }
    if (applied.pipeClassesAdded)
        catalogue.LoadUserClasses(missing, c.settings.units, true);
    return applied;
}

} // namespace Project
