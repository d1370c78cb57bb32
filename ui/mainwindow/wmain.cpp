#include "ui/mainwindow/wmain.h"
#include "ui/prefswindow/prefsaccess.h"

#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/pipeclass.h"
#include "ui/chart/charttab.h"
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/printcommands.h"
#include "ui/mainwindow/projectcommands.h"
#include "ui/mainwindow/starttab.h"
#include "ui/mainwindow/wmainform.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QApplication>
#include <QHash>
#include <QLayout>

wMain::wMain(QWidget* parent, Opening opening) : QMainWindow(parent)
{
    // The default sets and the pipe catalogue exist before any control does.
    for (auto& set : Globals::PrefValues) {
        if (!set)
            set = std::make_shared<PrefType>();
    }
    if (!Globals::PipeData)
        Globals::PipeData = std::make_shared<PipeClassType>();
    if (!Globals::SysVal)
        Globals::SysVal = std::make_shared<SystemType>();
    Layout();
    CreateControls();
    Chart_Setup();
    Start_Setup();
    Params_Setup();
    // The logo is drawn by the canvas itself; a click on it reloads the news.
    Canvas2->setBackdrop(QPixmap::fromImage(QuenmarLogo_01()));
    AddMenuHandlers(this);
    Export_AddMenuHandlers();
    if (opening == Opening::Full)
        runOpening();
}

void wMain::runOpening()
{
    // The controls' own Open events (the recent list, the news page) come
    // before the window's.
    m_factory->raiseOpenEvents();
    Event_Open();
    armTabTimer();
}

wMain::~wMain()
{
    // The field with the focus would lose it while the window is half gone:
    // let it go now, while nothing of the window is stored any more.
    m_closing = true;
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
}

void wMain::Layout()
{
    installMainMenuBar(this);
    PrintCommands::bindPrintCommands(*MB_Main::instance(), *this);
    MB_Main::instance()->bind(QStringLiteral("Prefs"), this, [] { return Prefs_Show(); });
    setWindowTitle(QStringLiteral("Untitled"));
    // An ordinary document window that can be closed and minimised, not zoomed
    // or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // 1024 x 719 is the content below the menu bar; the window fits round it.
    setCentralWidget(makeFormRoot(this, QSize(1024, 719)));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void wMain::CreateControls()
{
    makeFactory();
    registerHandlers();

    QHash<QString, FormRow> rows;
    const FormRow panel = wMainForm::tabMainRow();
    rows.insert(panel.key(), panel);
    for (const auto& table : {wMainForm::startTab(), wMainForm::parametersTab(), wMainForm::chartTab()}) {
        for (const FormRow& row : table)
            rows.insert(row.key(), row);
    }
    for (const QString& key : wMainForm::creationOrder()) {
        const auto row = rows.constFind(key);
        if (row == rows.cend())
            throw KeyNotFoundException(QStringLiteral("The form has no row for %1").arg(key));
        m_factory->create(*row);
    }

#define X(Type, name) name = m_controls.as<Type>(QStringLiteral(#name));
#define A(array, index)
    WMAIN_CONTROLS(X, A)
#undef A
#undef X
    rbPressurized = controlArray<QRadioButton>(QStringLiteral("rbPressurized"));
    rbProjectType = controlArray<QRadioButton>(QStringLiteral("rbProjectType"));
    cvAlert = controlArray<FormCanvas>(QStringLiteral("cvAlert"));
    stXaxis = controlArray<FormLabel>(QStringLiteral("stXaxis"));
    stYAxis = controlArray<FormLabel>(QStringLiteral("stYAxis"));

    // The unit label lies over the right end of the add-on name field; clicks
    // there belong to the field.
    stAddOn->setAttribute(Qt::WA_TransparentForMouseEvents);
    installNumericInputs();
    m_factory->applyFocusOrder();
}

void wMain::registerHandlers()
{
    // clang-format off
#define V(name) m_factory->addHandler(QStringLiteral(#name), [this](const FormEventArgs& e) { if (!m_closing) name(e); return false; });
#define B(name) m_factory->addHandler(QStringLiteral(#name), [this](const FormEventArgs& e) { return !m_closing && name(e); });
    // clang-format on
    WMAIN_HANDLERS(V, B)
    WMAIN_DRIVEN_HANDLERS(V, B)
#undef V
#undef B
}

void wMain::applyUnitWording(Units units) { m_factory->applyWording(units); }
