/*
 * Builds the QFonts that forms ask for. The names "System" and "SmallSystem" map to one sans
 * family at fixed pixel sizes, and any other family keeps its name. Every font goes through one
 * helper that sets bold, italic, underline and the style hint explicitly.
 */
#include "ui/form/formfonts.h"

#include "draw/surface/paintersurface.h"

namespace {

constexpr int kSystemPixels = 13;
constexpr int kSmallSystemPixels = 12;
constexpr int kNamedPixels = 12;

const QString& sansFamily()
{
    static const QString family = QStringLiteral("Liberation Sans");
    return family;
}

QFont make(const QString& family, int pixels, bool bold)
{
    installFontSubstitutes();
    QFont f(family);
    f.setPixelSize(pixels);
    // Every attribute set, so a bold group-box caption is not passed on to
    // the controls inside the box.
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace

QFont formFont(FormFontName name, int size, bool bold)
{
    const int base = name == FormFontName::System ? kSystemPixels : kSmallSystemPixels;
    // A size of 0 or below takes the base size for that kind. For example, formFont(System) gives
    // 13 px and formFont(SmallSystem, 10) gives 10 px.
    return make(sansFamily(), size > 0 ? size : base, bold);
}

QFont formFont(const QString& family, int size, bool bold)
{
    // An empty family counts as "System", so a row with no font name and no size gets the 13 px
    // standard font.
    if (family.isEmpty() || family == QLatin1String("System"))
        return formFont(FormFontName::System, size, bold);
    if (family == QLatin1String("SmallSystem"))
        return formFont(FormFontName::SmallSystem, size, bold);
    // A named family given no size takes 12 px, the same as SmallSystem.
    return make(family, size > 0 ? size : kNamedPixels, bold);
}

QString narrowFamilyFor(const QString& family)
{
    // Only the sans family and the two names compared here have a narrow face. The empty result
    // means no narrower family is known.
    if (family == sansFamily() || family == QLatin1String("Arial") || family == QLatin1String("Helvetica"))
        return QStringLiteral("Liberation Sans Narrow");
    return {};
}
