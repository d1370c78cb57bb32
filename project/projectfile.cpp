/*
 * Turns a project into a flat XML text under a Tarvosel root and reads such text back.
 * projectFileText builds the text one element at a time, and writeProjectFile saves it whole.
 * readProjectFile loads the bytes. parseProjectFile decides between the older format and the
 * current one by marker strings, and parseCurrent fills a separate CurrentProjectValues. Nothing
 * reaches the live project until applyProjectFile copies the values over. applyProjectFile also
 * uses collectMissingPipe to add saved pipe diameters that the catalogue does not know.
 */
#include "project/projectfile.h"

#include "core/globals.h"
#include "core/numbers.h"
#include "core/pipeclass.h"
#include "core/savefile.h"
#include "core/version.h"
#include "project/textvalues.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

QString shortVersionText() { return QStringLiteral(TARVOSEL_VERSION); }

namespace {

// Gives the catalogue's inside diameter for the class and size as text. A pipe the catalogue does
// not know yields -1, which collectMissingPipe later rejects because it is not positive.
QString diameterText(const PipeClassType& catalogue, const QString& pipeClass, const QString& size,
                     std::int64_t metricFlag)
{
    return Num::text(catalogue.PipeID(pipeClass, size, metricFlag));
}

// Writes one tab-indented element per line. parseCurrent looks each value up by the same key, so a
// key renamed here must also be renamed there.
QString element(const QString& value, const char* key)
{
    return u'\t' + Globals::XMLMakeNode(value, QLatin1String(key)) + u'\n';
}

} // namespace

QString projectFileText(const SystemType& p, std::int64_t metricFlag, bool pressurized, float coefficient,
                        const QString& curveList, const PipeClassType& catalogue)
{
    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    t += QStringLiteral("<Tarvosel>\n");
    t += element(shortVersionText(), "version");
    t += element(Num::text(metricFlag), "metricflag");
    t += element(p.ProjectName, "projectname1");
    t += element(p.ProjectName2, "projectname2");
    t += element(Num::text(p.ProjectType), "projecttype");
    // The flag is stored inverted, so 0 means pressurized. parseCurrent treats only the exact text
    // "0" as pressurized, so a missing or odd value reads as not pressurized.
    t += element(Num::text(std::int64_t{pressurized ? 0 : 1}), "pressurizedflag");
    t += element(p.DischSize, "dischsize");
    t += element(Num::text(p.TransLengthPreV), "translenprev");
    t += element(p.TransPCPreV, "transpcprev");
    t += element(p.TransSizePreV, "transsizeprev");
    // The diameter is saved beside the class and size so that a catalogue lacking this pipe can
    // still be given a usable row on load.
    t += element(diameterText(catalogue, p.TransPCPreV, p.TransSizePreV, metricFlag), "transprevid");
    t += element(p.ValveModel, "valve");
    t += element(Num::text(p.TransLengthPostV), "translenpostv");
    t += element(p.TransPCPostV, "transpcpostv");
    t += element(p.TransSizePostV, "transsizepostv");
    t += element(diameterText(catalogue, p.TransPCPostV, p.TransSizePostV, metricFlag), "transpostvid");
    t += element(Num::text(p.ManifoldLift), "manlift");
    t += element(Num::text(p.ManifoldLength), "manlen");
    t += element(p.ManifoldPC, "manpc");
    t += element(p.ManifoldSize, "mansize");
    t += element(diameterText(catalogue, p.ManifoldPC, p.ManifoldSize, metricFlag), "manid");
    t += element(Num::text(p.LateralsPerCell), "latspercell");
    t += element(Num::text(p.LateralLength), "latlen");
    t += element(p.LateralPC, "latpc");
    t += element(p.LateralSize, "latsize");
    t += element(diameterText(catalogue, p.LateralPC, p.LateralSize, metricFlag), "latid");
    t += element(Num::text(p.OrificeSize), "osize");
    t += element(p.OrificeSizeStr, "osizestr");
    t += element(Num::text(p.OrificeSpacing), "ospace");
    t += element(Num::text(p.ResidualHead), "rhead");
    t += element(p.Flowmeter, "flowmeter");
    t += element(Num::text(p.Addon), "addon");
    t += element(p.AddonLbl, "addonlbl");
    t += element(Num::text(p.DesignFlow), "designflow");
    t += element(Num::text(p.DischargeLift), "dischargelift");
    // A saved 0 is ignored by applyProjectFile, which then keeps the current coefficient.
    t += element(Num::text(coefficient), "currentcoeffvalue");
    t += element(curveList, "tarvoselions");
    t += QStringLiteral("</Tarvosel>\n");
    return t;
}

// An empty path returns false with no message. A failed save shows the error text to the user and
// also returns false.
bool writeProjectFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    QString error;
    if (saveWholeFile(path, text.toUtf8(), error))
        return true;
    Globals::DisplayMessage(QStringLiteral("An error occured in writing the project file:"), error,
                            QStringLiteral("OK"), QString(), QString(), 0, true);
    return false;
}

// The empty-path check is repeated here so the text is not built for nothing.
bool writeProjectFile(const QString& path, const SystemType& project, std::int64_t metricFlag, bool pressurized,
                      float coefficient, const QString& curveList, const PipeClassType& catalogue)
{
    if (path.isEmpty())
        return false;
    return writeProjectFile(path,
                            projectFileText(project, metricFlag, pressurized, coefficient, curveList, catalogue));
}

// A file counts as old only when it has "VersionNum" and none of the three elements that the
// current writer always emits. A file holding both "VersionNum" and "<version>" is read as
// current.
bool isOldProjectText(const QByteArray& bytes)
{
    return bytes.contains("VersionNum") && !bytes.contains("<version>") && !bytes.contains("<metricflag>") &&
           !bytes.contains("<pressurizedflag>");
}

namespace {

// Each value is cut out of the raw text and only then unescaped, so text
// inside a value can neither end it early nor pose as another element.
class ElementReader {
public:
    // Reads values by key from the raw project text.
    explicit ElementReader(const QString& raw) : m_raw(raw) {}

    QString text(const char* key) const
    {
        return Globals::XMLClean(Globals::ParseKey(QLatin1String(key), m_raw, 1));
    }
    // A value that is not a usable number reads as 0 and does not stop parsing. Only the first
    // failing key is kept, and parseCurrent checks it after all fields are read.
    float single(const char* key)
    {
        float v = 0;
        if (!ProjectText::toSingle(text(key), v) && m_error.isEmpty())
            m_error = QStringLiteral("The value of %1 is not a usable number").arg(QLatin1String(key));
        return v;
    }
    // Never records an error; toInteger truncates toward zero and saturates at the int64 limits.
    std::int64_t integer(const char* key) const { return ProjectText::toInteger(text(key)); }
    const QString& error() const { return m_error; }

private:
    // Holds a reference, not a copy, so the reader must not outlive the string it was built from.
    const QString& m_raw;
    QString m_error;
};

// Fills a local CurrentProjectValues and moves it into out only on success, so out is left
// unchanged by any failure.
bool parseCurrent(const QString& raw, CurrentProjectValues& out, QString& error)
{
    ElementReader r(raw);
    CurrentProjectValues c;
    SystemType& v = c.values;
    // Any nonzero metric flag is normalised to 1; for example, a stored "2" loads as 1.
    c.metricFlag = r.integer("metricflag") != 0 ? 1 : 0;
    c.pressurized = r.text("pressurizedflag") == QLatin1String("0");
    v.ProjectName = r.text("projectname1");
    v.ProjectName2 = r.text("projectname2");
    v.ProjectType = r.integer("projecttype");
    // A project type outside 0 to 2 fails at once, before any number errors are gathered.
    if (v.ProjectType < 0 || v.ProjectType > 2) {
        error = QStringLiteral("The project type %1 is not 0, 1 or 2").arg(v.ProjectType);
        return false;
    }
    v.DischSize = r.text("dischsize");
    v.TransLengthPreV = r.single("translenprev");
    v.TransPCPreV = r.text("transpcprev");
    v.TransSizePreV = r.text("transsizeprev");
    c.transPreVID = r.text("transprevid");
    v.ValveModel = r.text("valve");
    v.TransLengthPostV = r.single("translenpostv");
    v.TransPCPostV = r.text("transpcpostv");
    v.TransSizePostV = r.text("transsizepostv");
    c.transPostVID = r.text("transpostvid");
    v.ManifoldLift = r.single("manlift");
    v.ManifoldLength = r.single("manlen");
    v.ManifoldPC = r.text("manpc");
    v.ManifoldSize = r.text("mansize");
    c.manifoldID = r.text("manid");
    v.LateralsPerCell = r.integer("latspercell");
    v.LateralLength = r.single("latlen");
    v.LateralPC = r.text("latpc");
    v.LateralSize = r.text("latsize");
    c.lateralID = r.text("latid");
    v.OrificeSize = r.single("osize");
    v.OrificeSizeStr = r.text("osizestr");
    v.OrificeSpacing = r.single("ospace");
    v.ResidualHead = r.single("rhead");
    v.Flowmeter = r.text("flowmeter");
    v.Addon = r.single("addon");
    v.AddonLbl = r.text("addonlbl");
    v.DesignFlow = r.single("designflow");
    v.DischargeLift = r.single("dischargelift");
    c.coefficient = r.single("currentcoeffvalue");
    c.curveList = r.text("tarvoselions");
    // Every field has been read by now. The error reported is the one for the first bad number in
    // reading order.
    if (!r.error().isEmpty()) {
        error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}

} // namespace

// The status starts as Failed and becomes Read only when the chosen parser succeeds.
// Current-format bytes are decoded as UTF-8, which matches what the writer encodes.
ProjectReadResult parseProjectFile(const QByteArray& bytes)
{
    ProjectReadResult result;
    result.status = ProjectReadResult::Status::Failed;
    bool ok = false;
    if (isOldProjectText(bytes)) {
        result.contents.oldFormat = true;
        ok = parseOldProjectFile(bytes, result.contents.old, result.error);
    } else {
        ok = parseCurrent(QString::fromUtf8(bytes), result.contents.current, result.error);
    }
    if (ok)
        result.status = ProjectReadResult::Status::Read;
    return result;
}

// An empty path or a missing file returns the default result with no message shown.
ProjectReadResult readProjectFile(const QString& path)
{
    ProjectReadResult result;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ProjectReadResult::Status::Failed;
        result.error = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        // readAll can fail after a successful open, so the device error is checked separately.
        if (file.error() != QFileDevice::NoError) {
            result.status = ProjectReadResult::Status::Failed;
            result.error = file.errorString();
        } else {
            result = parseProjectFile(bytes);
        }
    }
    // Both open and read failures and parse failures reach the user through this single message.
    if (result.status == ProjectReadResult::Status::Failed)
        Globals::DisplayMessage(QStringLiteral("An error occured in reading project file:"), result.error,
                                QStringLiteral("OK"), QString(), QString(), 0, true);
    return result;
}

// Returns true only when a row was added to classes.
bool collectMissingPipe(std::vector<PipeType>& classes, const QString& pipeClass, const QString& size,
                        const QString& savedIdInches, std::int64_t metric)
{
    // A blank name or an unknown diameter would only add an empty or unusable
    // row to the pipe popups.
    if (pipeClass.isEmpty() || size.isEmpty())
        return false;
    float inches = 0;
    // The check `!(inches > 0)` rejects NaN, zero and negatives, such as the -1 written for a pipe
    // the catalogue did not know. Text beyond the single range fails in toSingle.
    if (!ProjectText::toSingle(savedIdInches, inches) || !(inches > 0))
        return false;
    QString id = savedIdInches;
    // In metric mode the saved figure is converted before it is stored, and a non-finite result is
    // dropped rather than added.
    if (metric != 0) {
        const float mm = Globals::UnitConvert(inches, 4, 1);
        if (!std::isfinite(mm))
            return false;
        id = Num::text(mm);
    }
    PipeType* entry = nullptr;
    // The search runs from the back so that a class already collected in this call gets the new
    // size appended. For example, manifold and lateral pipes that share one unknown class end up
    // as one entry with two sizes.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
        if (it->Name == pipeClass) {
            entry = &*it;
            break;
        }
    }
    if (!entry) {
        classes.push_back(PipeType{pipeClass, {}, {}});
        entry = &classes.back();
    }
    entry->Size.append(size);
    entry->ID.append(id);
    return true;
}

// Returns true only when the catalogue gained user pipes. For an old-format file, only pressurized
// and the old values are applied. metricFlag, currentCoeff, curveList and the catalogue are left
// as they were, and the function returns false.
bool applyProjectFile(const ProjectFileContents& contents, SystemType& project, std::int64_t& metricFlag,
                      bool& pressurized, float& currentCoeff, QString& curveList, PipeClassType& catalogue)
{
    if (contents.oldFormat) {
        pressurized = contents.old.pressurized;
        applyOldProjectValues(contents.old, project);
        return false;
    }

    const CurrentProjectValues& c = contents.current;
    const SystemType& v = c.values;
    // metricFlag is set before the pipe loop because both the catalogue lookup and the unit
    // conversion there depend on it.
    metricFlag = c.metricFlag;
    pressurized = c.pressurized;
    project.ProjectName = v.ProjectName;
    project.ProjectName2 = v.ProjectName2;
    project.ProjectType = v.ProjectType;
    project.DischSize = v.DischSize;
    project.TransLengthPreV = v.TransLengthPreV;
    project.TransPCPreV = v.TransPCPreV;
    project.TransSizePreV = v.TransSizePreV;
    project.ValveModel = v.ValveModel;
    project.TransLengthPostV = v.TransLengthPostV;
    project.TransPCPostV = v.TransPCPostV;
    project.TransSizePostV = v.TransSizePostV;
    project.ManifoldLift = v.ManifoldLift;
    project.ManifoldLength = v.ManifoldLength;
    project.ManifoldPC = v.ManifoldPC;
    project.ManifoldSize = v.ManifoldSize;
    project.LateralsPerCell = v.LateralsPerCell;
    project.LateralLength = v.LateralLength;
    project.LateralPC = v.LateralPC;
    project.LateralSize = v.LateralSize;
    project.OrificeSize = v.OrificeSize;
    project.OrificeSizeStr = v.OrificeSizeStr;
    project.OrificeSpacing = v.OrificeSpacing;
    project.ResidualHead = v.ResidualHead;
    project.Flowmeter = v.Flowmeter;
    project.Addon = v.Addon;
    project.AddonLbl = v.AddonLbl;
    project.DesignFlow = v.DesignFlow;
    project.DischargeLift = v.DischargeLift;

    // The catalogue's own diameter wins for every pipe it knows.
    std::vector<PipeType> missing;
    bool added = false;
    // The entries are references into contents, which must stay alive through the loop.
    const struct {
        const QString& pipeClass;
        const QString& size;
        const QString& savedId;
    } pipes[] = {
        {v.TransPCPreV, v.TransSizePreV, c.transPreVID},
        {v.TransPCPostV, v.TransSizePostV, c.transPostVID},
        {v.ManifoldPC, v.ManifoldSize, c.manifoldID},
        {v.LateralPC, v.LateralSize, c.lateralID},
    };
    for (const auto& pipe : pipes) {
        // A result of -1 marks a class and size that the catalogue does not know.
        if (catalogue.PipeID(pipe.pipeClass, pipe.size, metricFlag) == -1.0f)
            added = collectMissingPipe(missing, pipe.pipeClass, pipe.size, pipe.savedId, metricFlag) || added;
    }

    // A zero coefficient leaves the current one in place.
    if (c.coefficient != 0)
        currentCoeff = c.coefficient;
    // The collected rows are passed to the catalogue in one call, and only when at least one was
    // added.
    if (added)
        catalogue.LoadUserClasses(missing, metricFlag, true);
    curveList = c.curveList;
    return added;
}
