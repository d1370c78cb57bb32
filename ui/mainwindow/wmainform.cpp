/*
 * Expands WMAIN_CONTROLS once into control keys in creation order and returns that same list on
 * every call.
 */
#include "ui/mainwindow/wmainform.h"

namespace wMainForm {

const std::vector<QString>& creationOrder()
{
    static const std::vector<QString> order = [] {
        std::vector<QString> keys;
#define X(Type, name) keys.push_back(QStringLiteral(#name));
// Index 6 of cvAlert gives the key cvAlert(6).
#define A(array, index) keys.push_back(QStringLiteral(#array "(" #index ")"));
        WMAIN_CONTROLS(X, A)
#undef A
#undef X
        return keys;
    }();
    return order;
}

} // namespace wMainForm
