#pragma once
// What a window built from form rows holds beside its Qt window class: the
// fixed content area the rows are placed on, the controls by name and the
// factory that made them. The main window and the Preferences window derive
// from it; each still decides its rows, handlers and opening.

#include "ui/form/controlarray.h"
#include "ui/form/formtable.h"

#include <QSize>
#include <memory>

class FormHost {
public:
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // The form's controls by name, the factory that made them, window coordinates.
    FormControls& formControls() { return m_controls; }
    FormFactory& form() { return *m_factory; }
    const WindowCoords& coords() const { return m_factory->coords(); }
    // The content area: window coordinate (0, 0) is its top-left.
    QWidget* formRoot() const { return m_root; }

protected:
    FormHost() = default;
    ~FormHost() = default;

    // The content area of the given size on window, where the controls keep
    // their places whatever the window does (they lie in no layout).
    QWidget* makeFormRoot(QWidget* window, QSize size);
    // The factory that places rows on the content area.
    FormFactory& makeFactory();
    // The control array made from the rows named name.
    template <typename T>
    ControlArray<T> controlArray(const QString& name)
    {
        return ControlArray<T>(m_factory.get(), name);
    }

    QWidget* m_root = nullptr;
    FormControls m_controls;
    std::unique_ptr<FormFactory> m_factory;
};
