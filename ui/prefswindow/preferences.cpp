#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace {

QPointer<Preferences> s_current;

// A handler's failure is reported as one that escaped it: the window's
// handlers name no module of their own.
constexpr auto kFailurePolicy = ErrorReportingProperties::FailurePolicy::Unhandled;

} // namespace

Preferences::Preferences(QWidget* parent) : QDialog(parent)
{
    ErrorReportingProperties::guarded(QStringLiteral("Constructor - Prefs"), [this](std::int64_t& spot) {
        // The working copy comes first: every control event raised while the
        // form is built, and the opening, find it in place.
        PrefsTemp[0] = std::make_shared<PrefType>();
        PrefsTemp[1] = std::make_shared<PrefType>();
        spot = 1;
        TempPipeData = std::make_shared<PipeClassType>();
        Layout();
        CreateControls();
        m_factory->raiseOpenEvents();
        Event_Open();
    });
    s_current = this;
    // A closed window is gone for the accessor at once, before Qt deletes it.
    connect(this, &QDialog::finished, this, [this] {
        if (s_current == this)
            s_current = nullptr;
    });
}

Preferences::~Preferences()
{
    // The lists outlive this part of the window while Qt destroys the
    // children; an editor closing then must not reach a handler here.
    for (PrefsListBox* list : {lbPipeType, lbPipeSize, lbPipeCoeff}) {
        if (list)
            list->clearEventHooks();
    }
}

Preferences* Preferences::current() { return s_current.data(); }

void Preferences::Layout()
{
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls keep their places whatever the window's size: they lie on
    // a fixed content area, not in a layout.
    makeFormRoot(this, QSize(702, 496));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(702, 496);
}

void Preferences::CreateControls()
{
    makeFactory();
    m_factory->setMaker(ControlKind::Listbox, [](const FormRow&, QWidget* parent) { return new PrefsListBox(parent); });
    m_factory->setMaker(ControlKind::RadioButton,
                        [](const FormRow& row, QWidget* parent) { return new RadioMember(row.index, parent); });
    registerHandlers();

    std::vector<FormRow> form = PrefsForm::rows();
    QHash<QString, FormRow*> rows;
    for (FormRow& row : form)
        rows.insert(row.key(), &row);

    // The binding table: factory events go onto the rows; the list boxes'
    // own events are hooked once their control exists.
    QHash<QString, std::vector<PrefsForm::Binding>> listBindings;
    for (const PrefsForm::Binding& b : PrefsForm::bindings()) {
        FormRow* row = rows.value(b.key());
        if (!row)
            throw KeyNotFoundException(
                QStringLiteral("No control %1 to bind %2 to").arg(b.key(), QString::fromUtf8(b.handler)));
        const QString event = QString::fromUtf8(b.event);
        FormEvent formEvent{};
        if (row->kind == ControlKind::Listbox && event != QLatin1String("Open"))
            listBindings[b.key()].push_back(b);
        else if (PrefsForm::formEventFor(event, formEvent))
            row->bind(formEvent, b.handler.constData(), "", kFailurePolicy);
        else
            throw UnsupportedFormatException(QStringLiteral("%1 has no %2 event").arg(b.key(), event));
    }

    for (const FormRow& row : form) {
        QWidget* w = m_factory->create(row);
        if (auto* panel = qobject_cast<TabPanel*>(w)) {
            // Full-size tabs, set before any page holds a control: the pages'
            // origin depends on the tabs' height.
            panel->setSmallTabs(false);
        } else if (auto* member = qobject_cast<RadioMember*>(w)) {
            // One exclusive group per set, whatever container holds it.
            QButtonGroup*& group = m_groups[row.name];
            if (!group) {
                group = new QButtonGroup(this);
                group->setObjectName(row.name);
                group->setExclusive(true);
            }
            group->addButton(member, static_cast<int>(member->Index()));
        } else if (auto* list = qobject_cast<PrefsListBox*>(w)) {
            list->applySettings(PrefsForm::listSettings(row.name));
            for (const PrefsForm::Binding& b : listBindings.value(row.key()))
                bindListEvents(list, b);
        }
    }

#define X(Type, name) name = m_controls.as<Type>(QStringLiteral(#name));
    PREFERENCES_CONTROLS(X)
#undef X
    rbNPUSMetric = controlArray<RadioMember>(QStringLiteral("rbNPUSMetric"));
    rbUSMetricPipe = controlArray<RadioMember>(QStringLiteral("rbUSMetricPipe"));
    rbPUSMetric = controlArray<RadioMember>(QStringLiteral("rbPUSMetric"));
    rbProjectType = controlArray<RadioMember>(QStringLiteral("rbProjectType"));
    rbPressurized = controlArray<RadioMember>(QStringLiteral("rbPressurized"));

    // Set after the bindings, which react to the user's clicks only.
    for (const QString& key : PrefsForm::initiallyOn())
        qobject_cast<QAbstractButton*>(&m_controls.at(key))->setChecked(true);
    pbDefaults->setDefault(true);
    installNumericInputs();
    // The manifold size and five labels of the tab lie over the frame but
    // belong to the page: they stay above it, where clicks reach them.
    for (QWidget* w : {static_cast<QWidget*>(pmPManifoldSize), static_cast<QWidget*>(stPManifoldSize),
                       static_cast<QWidget*>(stPManifoldPC), static_cast<QWidget*>(stPTransLenPreV),
                       static_cast<QWidget*>(stPTransSizePreV), static_cast<QWidget*>(stPTransLenPostV)})
        w->raise();
    m_factory->applyFocusOrder();
}

bool Preferences::runBound(const std::function<bool()>& body)
{
    return ErrorReportingProperties::guarded(kFailurePolicy, QString(), false, [&](std::int64_t&) { return body(); });
}

void Preferences::addHandler(const char* name, void (Preferences::*handler)(const FormEventArgs&))
{
    m_factory->addHandler(QString::fromUtf8(name), [this, handler](const FormEventArgs& e) {
        (this->*handler)(e);
        return false;
    });
}

void Preferences::registerHandlers()
{
    addHandler("cbUpdate_Action", &Preferences::cbUpdate_Action);
    addHandler("cbMetricFlag_Action", &Preferences::cbMetricFlag_Action);
    addHandler("rbProjectType_Action", &Preferences::rbProjectType_Action);
    addHandler("rbPressurized_Action", &Preferences::rbPressurized_Action);
    addHandler("pbOK_Action", &Preferences::pbOK_Action);
    addHandler("pbCancel_Action", &Preferences::pbCancel_Action);
    addHandler("pbDefaults_Action", &Preferences::pbDefaults_Action);
    registerPipesHandlers();
    registerValueHandlers();
}

void Preferences::bindListEvents(PrefsListBox* list, const PrefsForm::Binding& binding)
{
    const QString name = QString::fromUtf8(binding.handler);
    const auto found = m_listHandlers.constFind(name);
    if (found == m_listHandlers.cend())
        throw KeyNotFoundException(QStringLiteral("No handler %1 for %2").arg(name, binding.key()));
    const ListHandler h = *found;
    const QString event = QString::fromUtf8(binding.event);
    const auto call = [h](const ListEventArgs& args) { return runBound([&] { return h(args); }); };

    if (event == QLatin1String("Change")) {
        list->onChange = [call, list] { call({list}); };
        return;
    }
    if (event == QLatin1String("CellClick")) {
        list->onCellClick = [call, list](int row, int column, int x, int y) {
            ListEventArgs args{list, row, column};
            args.pos = QPoint(x, y);
            return call(args);
        };
        return;
    }
    PrefsForm::ListEvent kind{};
    if (!PrefsForm::listEventFor(event, kind))
        throw UnsupportedFormatException(QStringLiteral("%1 has no %2 event").arg(binding.key(), event));
    switch (kind) {
    case PrefsForm::ListEvent::CellTextChange:
        list->onCellTextChange = [call, list](int row, int column) { call({list, row, column}); };
        break;
    case PrefsForm::ListEvent::CellBackgroundPaint:
        list->onCellBackgroundPaint = [call, list](QPainter& painter, int row, int column, const QRect& area) {
            ListEventArgs args{list, row, column};
            args.painter = &painter;
            args.area = area;
            return call(args);
        };
        break;
    case PrefsForm::ListEvent::CellKeyDown:
        list->onCellKeyDown = [call, list](int row, int column, const QString& key) {
            ListEventArgs args{list, row, column};
            args.key = key;
            return call(args);
        };
        break;
    case PrefsForm::ListEvent::DragRow: list->onDragRow = [call, list](int row) { return call({list, row}); }; break;
    case PrefsForm::ListEvent::DragReorderRows:
        list->onDragReorderRows = [call, list](int newPosition) {
            ListEventArgs args{list};
            args.newPosition = newPosition;
            return call(args);
        };
        break;
    case PrefsForm::ListEvent::SortColumn:
        list->onSortColumn = [call, list](int column) { return call({list, -1, column}); };
        break;
    }
}

void Preferences::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape leaves the window as it is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Preferences::Event_Open()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-Open"), [this](std::int64_t&) {
        Prefs_ReadFile();
        SetMetricButtons();
        MaxDefaultCoeffs = checkedRef(TempPipeData.get(), "pipe catalogue").MaxDefaultCoeffs;
        PopulatePipeCoeff();
        LoadFlag = true;
        if (checkedRef(PrefsTemp[0].get(), "US set").MetricFlag == QLatin1String("1")) {
            Switch_USM_Pressurized(1);
            Switch_USM_NonPressurized(1);
            Switch_USM_Pipes(1);
        }
        // Each size popup offers its class's sizes from the start, and the
        // size list shows the selected type's sizes whichever set opened.
        showStoredSizes();
        followPipeTypeSelection();
    });
}

void Preferences::pbCancel_Action(const FormEventArgs&) { close(); }
