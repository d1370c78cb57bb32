#pragma once
// The fonts forms name. "System" and "SmallSystem" are the platform's
// standard and small interface fonts; named families the machine lacks
// ("Arial", "Helvetica", ...) fall back to metric-compatible Liberation faces.
// Sizes are pixels, so a form's boxes and its text keep their proportions on
// any screen.

#include <QFont>
#include <QString>

enum class FormFontName { System, SmallSystem };

// size 0 takes the font's default size.
QFont formFont(FormFontName name, int size = 0, bool bold = false);
// A font by the name a form gives: "System", "SmallSystem" or a family.
QFont formFont(const QString& family, int size = 0, bool bold = false);

// The family drawn when a text is too wide for its box in the regular face.
QString narrowFamilyFor(const QString& family);
