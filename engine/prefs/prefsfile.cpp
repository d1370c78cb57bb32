/*
 * Reads and writes the preferences XML file: the general flags, the US and metric default sets
 * with their pipe classes, and the pipe coefficient list. composeText first checks that the
 * parallel lists line up, then emits indented lines through LineWriter. saveText creates the
 * folder and writes the text as UTF-8. parseText parses with pugixml, requires a single root
 * element with the expected name, and reads the same tags back into copies of the two sets before
 * assigning them. setFields and generalFields drive both directions, so a tag listed there is
 * written and read alike.
 */
#include "engine/prefs/prefsfile.h"

#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/savefile.h"
#include "engine/core/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHash>
#include <cmath>
#include <cstring>
#include <new>
#include <pugixml.hpp>

namespace PrefsFile {

Locations Locations::standard()
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

QString Locations::currentFile() const
{
    // An empty data folder gives an empty path, and saveText rejects an empty path.
    if (dataFolder.isEmpty())
        return {};
    return QDir(dataFolder).filePath(Identifier + u'/' + FileName);
}

QString Locations::olderFile() const
{
    if (olderFolder.isEmpty())
        return {};
    // The older file sits directly in its folder, with no Identifier subfolder.
    return QDir(olderFolder).filePath(FileName);
}

const std::array<SetField, 36>& setFields()
{
    // The entries are written in this order. Reading looks each tag up by name, so the order
    // matters only to the written file.
    static const std::array<SetField, 36> fields{{
        {"osize", &PrefType::OrificeSize},
        {"osizestr", &PrefType::OrificeSizeStr},
        {"rhead", &PrefType::ResidualHead},
        {"ospace", &PrefType::OrificeSpacing},
        {"latspercell", &PrefType::LateralsPerCell},
        {"latlen", &PrefType::LateralLength},
        {"latpc", &PrefType::LateralPC},
        {"latsize", &PrefType::LateralSize},
        {"valve", &PrefType::ValveModel},
        {"manlen", &PrefType::ManifoldLength},
        {"manpc", &PrefType::ManifoldPC},
        {"mansize", &PrefType::ManifoldSize},
        {"manlift", &PrefType::ManifoldLift},
        {"translenprev", &PrefType::TransLenPreV},
        {"transpcprev", &PrefType::TransPCPreV},
        {"transsizeprev", &PrefType::TransSizePreV},
        {"translenpostv", &PrefType::TransLenPostV},
        {"transpcpostv", &PrefType::TransPCPostV},
        {"transsizepostv", &PrefType::TransSizePostV},
        {"dischsize", &PrefType::DischSize},
        {"flowmeter", &PrefType::Flowmeter},
        {"addon", &PrefType::Addon},
        {"addonlbl", &PrefType::AddonLbl},
        {"npdflow", &PrefType::NPDesignFlow},
        {"npdischlift", &PrefType::NPDischargeLift},
        {"npdischsize", &PrefType::NPDischSize},
        {"npflowmeter", &PrefType::NPFlowmeter},
        {"nptranslenprev", &PrefType::NPTransLenPreV},
        {"nptranspcprev", &PrefType::NPTransPCPreV},
        {"nptranssizeprev", &PrefType::NPTransSizePreV},
        {"nptranslenpostv", &PrefType::NPTransLenPostV},
        {"nptranspcpostv", &PrefType::NPTransPCPostV},
        {"nptranssizepostv", &PrefType::NPTransSizePostV},
        {"npvalve", &PrefType::NPValveModel},
        {"npaddon", &PrefType::NPAddon},
        {"npaddonlbl", &PrefType::NPAddonLbl},
    }};
    return fields;
}

const std::array<SetField, 4>& generalFields()
{
    // These four are written at the root level and taken from the US set alone. parseText reads
    // them back into the US set only.
    static const std::array<SetField, 4> fields{{
        {"updatecheck", &PrefType::Update},
        {"metricflag", &PrefType::MetricFlag},
        {"pressurizedflag", &PrefType::PressurizedFlag},
        {"projecttype", &PrefType::ProjectType},
    }};
    return fields;
}

QString orificeSizeNumber(const QString& stored)
{
    // A non-finite result, such as one from a zero divisor, is written as "0". Any finite result
    // is written through Num::text.
    const float size = Globals::StringDivision(stored);
    // "1/0" has no decimal form the readers could take back.
    return std::isfinite(size) ? Num::text(size) : QStringLiteral("0");
}

namespace {

// Builds the text line by line; every value goes through XMLMakeNode.
class LineWriter {
public:
    // Each call adds one whole line, indented by the given number of tabs and ended with a single
    // line feed.
    void tag(int tabs, const QString& markup) { m_text += QString(tabs, u'\t') + markup + u'\n'; }
    void value(int tabs, const char* tag, const QString& value)
    {
        // XMLMakeNode builds the whole element from the value and the tag name. Indentation is
        // added here.
        this->tag(tabs, Globals::XMLMakeNode(value, QLatin1String(tag)));
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

void checkParallelLists(const PrefType& set, const QString& setName)
{
    for (const PipeType& pipe : set.PipeType) {
        // Extra inside diameters are allowed. writeSet loops over the sizes, so the extra
        // diameters are simply not written.
        if (pipe.ID.size() < pipe.Size.size())
            throw OutOfBoundsException(
                QStringLiteral("The %1 pipe class \"%2\" has %3 sizes but only %4 inside diameters")
                    .arg(setName, pipe.Name)
                    .arg(pipe.Size.size())
                    .arg(pipe.ID.size()));
    }
}

void writeSet(LineWriter& out, const PrefType& set, const QString& section, const WriteOptions& options)
{
    out.tag(1, u'<' + section + u'>');
    for (const SetField& f : setFields()) {
        const QString& stored = set.*f.field;
        // Only the OrificeSize field is converted, and only when the option asks for it. Every
        // other field is written as stored.
        const bool asNumber = options.orificeSizeAsNumber && f.field == &PrefType::OrificeSize;
        out.value(2, f.tag, asNumber ? orificeSizeNumber(stored) : stored);
    }
    // A set with no classes writes no PipeTypes element, and parseText then reads no classes for
    // it.
    if (!set.PipeType.empty()) {
        out.tag(2, QStringLiteral("<PipeTypes>"));
        for (std::size_t k = 0; k < set.PipeType.size(); ++k) {
            const PipeType& pipe = set.PipeType[k];
            // The name attribute holds the class's position k, not its name. readSet matches size
            // rows to classes by this number.
            out.tag(3, QStringLiteral("<PipeType name=\"%1\">").arg(k));
            out.value(4, "name", pipe.Name);
            out.tag(4, QStringLiteral("<PipeSizes>"));
            for (qsizetype i = 0; i < pipe.Size.size(); ++i) {
                out.tag(5, QStringLiteral("<Row>"));
                out.value(6, "size", pipe.Size[i]);
                // Indexing ID by i relies on checkParallelLists having run in composeText, which
                // guarantees at least as many inside diameters as sizes.
                out.value(6, "id", pipe.ID[i]);
                out.tag(5, QStringLiteral("</Row>"));
            }
            out.tag(4, QStringLiteral("</PipeSizes>"));
            out.tag(3, QStringLiteral("</PipeType>"));
        }
        out.tag(2, QStringLiteral("</PipeTypes>"));
    }
    out.tag(1, QStringLiteral("</") + section + u'>');
}

} // namespace

QString composeText(const PrefType& us, const PrefType& metric, const WriteOptions& options)
{
    // Coefficients given in the options replace the US set's own four coefficient fields in the
    // file.
    const CoefficientBlock coeff = options.coefficients.value_or(
        CoefficientBlock{us.PipeCoeff_CurrentName, us.PipeCoeff_CurrentValue, us.PipeCoeff_Names, us.PipeCoeff_Values});

    // A half-written file is worse than none: check everything first.
    checkParallelLists(us, QStringLiteral("US"));
    checkParallelLists(metric, QStringLiteral("metric"));
    // The same rule applies as for pipe classes: extra values are allowed but are not written.
    if (coeff.values.size() < coeff.names.size())
        throw OutOfBoundsException(QStringLiteral("There are %1 coefficient names but only %2 values")
                                       .arg(coeff.names.size())
                                       .arg(coeff.values.size()));

    const QString root = QLatin1String(RootTag);
    LineWriter out;
    out.tag(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    out.tag(0, u'<' + root + u'>');
    out.value(1, "version", options.version);
    // An empty path is written as a single space. parseText keeps blank-only values, so the field
    // reads back as " ".
    out.value(1, "app_path", options.appPath.isEmpty() ? QStringLiteral(" ") : options.appPath);
    for (const SetField& f : generalFields())
        out.value(1, f.tag, us.*f.field);
    writeSet(out, us, QStringLiteral("Defaults_US"), options);
    writeSet(out, metric, QStringLiteral("Defaults_Metric"), options);
    out.tag(1, QStringLiteral("<PipeCoeff>"));
    out.value(2, "currentcoeffname", coeff.currentName);
    out.value(2, "currentcoeffvalue", coeff.currentValue);
    for (qsizetype i = 0; i < coeff.names.size(); ++i) {
        out.tag(2, QStringLiteral("<Row>"));
        out.value(3, "name", coeff.names[i]);
        out.value(3, "value", coeff.values[i]);
        out.tag(2, QStringLiteral("</Row>"));
    }
    out.tag(1, QStringLiteral("</PipeCoeff>"));
    out.tag(0, QStringLiteral("</") + root + u'>');
    return out.text();
}

void saveText(const QString& path, const QString& text)
{
    if (path.isEmpty())
        throw RuntimeException(QStringLiteral("There is no folder for the preferences file"));
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw RuntimeException(QStringLiteral("Could not create the folder %1").arg(QDir::toNativeSeparators(folder)));

    QString error;
    // saveWholeFile reports its failure through the error text, which is thrown as it stands.
    if (!saveWholeFile(path, text.toUtf8(), error))
        throw RuntimeException(error);
}

QString programVersion() { return QStringLiteral(TARVOSEL_VERSION); }

QString applicationFolderPath()
{
    // With no application object, or a folder that is not a directory, the result is empty.
    if (!QCoreApplication::instance())
        return {};
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return QDir::toNativeSeparators(folder);
}

namespace {

// The element's own text: its text and CDATA children joined, unescaped by the parser.
QString textOf(const pugi::xml_node& element)
{
    // The children's bytes are joined first and decoded as UTF-8 only once.
    QByteArray text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return QString::fromUtf8(text);
}

// The first child element of that name; empty when absent.
QString valueOf(const pugi::xml_node& parent, const char* tag) { return textOf(parent.child(tag)); }

// Every Row of every PipeSizes below the element, in document order.
void appendSizeRows(const pugi::xml_node& top, PipeType& pipe)
{
    // Walked without recursion: the file's depth is not ours to trust.
    pugi::xml_node node = top.first_child();
    // Visits every node below top in document order, going depth-first with an explicit climb
    // instead of recursion. A PipeSizes element found at any depth contributes its Rows.
    while (node) {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "PipeSizes") == 0) {
            for (const pugi::xml_node& row : node.children("Row")) {
                pipe.Size.append(valueOf(row, "size"));
                pipe.ID.append(valueOf(row, "id"));
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // This climbs until it finds a node with a next sibling. Reaching top means the whole
        // subtree has been visited.
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top)
            break;
        node = node.next_sibling();
    }
}

void readSet(const pugi::xml_node& section, PrefType& set)
{
    // A tag missing from the file, or a missing section, gives an empty text, since valueOf on an
    // absent node finds no children.
    for (const SetField& f : setFields())
        set.*f.field = valueOf(section, f.tag);

    set.PipeType.clear();
    const pugi::xml_node classes = section.child("PipeTypes");
    // A class takes the rows of the elements whose name attribute is its position.
    QHash<QByteArray, std::vector<pugi::xml_node>> numbered;
    for (const pugi::xml_node& element : classes.children("PipeType"))
        numbered[QByteArray(element.attribute("name").value())].push_back(element);
    qsizetype k = 0;
    // The number of classes equals the number of PipeType elements. Class k takes its name from
    // the k-th element but its rows from the elements whose attribute is k, and it can end up with
    // no rows.
    for (const pugi::xml_node& element : classes.children("PipeType")) {
        PipeType pipe;
        pipe.Name = valueOf(element, "name");
        for (const pugi::xml_node& source : numbered.value(QByteArray::number(k)))
            appendSizeRows(source, pipe);
        set.PipeType.push_back(std::move(pipe));
        ++k;
    }
}

} // namespace

void parseText(const QByteArray& bytes, PrefType& us, PrefType& metric)
{
    pugi::xml_document doc;
    // Keep a value made only of blanks: it is the element's single child.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (parsed.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (!parsed)
        throw XmlException(QStringLiteral("The preferences file is not well-formed (%1 at offset %2)")
                               .arg(QString::fromUtf8(parsed.description()))
                               .arg(static_cast<qint64>(parsed.offset)));
    const pugi::xml_node root = doc.document_element();
    // The parser accepts a second top-level element; a well-formed file has one.
    for (pugi::xml_node next = root.next_sibling(); next; next = next.next_sibling()) {
        if (next.type() == pugi::node_element)
            throw XmlException(QStringLiteral("The preferences file has more than one root element"));
    }
    // The name check runs only after the second-root check, so a file with two roots fails for
    // that reason first.
    if (std::strcmp(root.name(), RootTag) != 0)
        throw XmlException(QStringLiteral("The preferences file's root element is \"%1\", not \"%2\"")
                               .arg(QString::fromUtf8(root.name()), QLatin1String(RootTag)));

    // Fill copies so that a failure leaves the sets as they were.
    PrefType newUS = us;
    // The copies keep every field that is not read below, such as NPManifoldLength.
    PrefType newMetric = metric;
    for (const SetField& f : generalFields())
        newUS.*f.field = valueOf(root, f.tag);
    readSet(root.child("Defaults_US"), newUS);
    readSet(root.child("Defaults_Metric"), newMetric);

    const pugi::xml_node coeff = root.child("PipeCoeff");
    // The coefficient list is replaced as a whole. With no PipeCoeff element, the list and the
    // current name and value all become empty.
    newUS.PipeCoeff_Names.clear();
    newUS.PipeCoeff_Values.clear();
    for (const pugi::xml_node& row : coeff.children("Row")) {
        newUS.PipeCoeff_Names.append(valueOf(row, "name"));
        newUS.PipeCoeff_Values.append(valueOf(row, "value"));
    }
    newUS.PipeCoeff_CurrentName = valueOf(coeff, "currentcoeffname");
    newUS.PipeCoeff_CurrentValue = valueOf(coeff, "currentcoeffvalue");

    // Both sets are assigned only after every read above has finished.
    us = std::move(newUS);
    metric = std::move(newMetric);
}

} // namespace PrefsFile
