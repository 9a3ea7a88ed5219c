/*
 * Switches the whole application between the platform's look and two fixed palettes, and ties that
 * choice to a submenu and a stored setting. WireAppearance captures the platform's style and
 * palette, builds the submenu from the table of choices and applies the stored one. Later, each
 * menu action applies its choice and then stores its text, which is read back at the next start.
 * The captured look is shared by all of this and must be taken before the first change, or System
 * would bring back a replaced look.
 */
#include "ui/Appearance.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <array>

#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"

namespace {

constexpr const char* kAppearanceKey = "Settings/Appearance";

// One row ties a choice to its menu command and to the text kept in the settings. The order of the
// rows is the order in the menu. Changing a text makes a choice stored under the old one read as
// System.
struct CAppearanceChoice {
    EAppearance m_appearance;
    int m_nCommand;
    const char* m_szSetting;
};

constexpr std::array kChoices{
    CAppearanceChoice{EAppearance::kSystem, ID_VIEW_APPEARANCE_SYSTEM, "system"},
    CAppearanceChoice{EAppearance::kLight, ID_VIEW_APPEARANCE_LIGHT, "light"},
    CAppearanceChoice{EAppearance::kDark, ID_VIEW_APPEARANCE_DARK, "dark"},
};

// What the platform gave before any choice replaced it.
struct CPlatformLook {
    QString m_strStyle;
    QPalette m_palette;
};

// The static is filled by the first call and stays as it is, so that call must come before any
// style or palette is set.
const CPlatformLook& PlatformLook()
{
    static const CPlatformLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

// A missing or unknown text gives System. The comparison is exact: "dark" is found, "Dark" is not.
EAppearance StoredAppearance()
{
    const QString stored = QSettings(kSettingsOrganization, kSettingsApplication).value(kAppearanceKey).toString();
    for (const CAppearanceChoice& choice : kChoices) {
        if (stored == QLatin1String(choice.m_szSetting))
            return choice.m_appearance;
    }
    return EAppearance::kSystem;
}

QPalette PaletteOf(const QColor& window, const QColor& base, const QColor& text, const QColor& button,
                   const QColor& highlight, const QColor& disabledText)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // lighter(130) multiplies the colour's HSV value by 1.3: the dark palette's highlight goes
    // from 180 to 234.
    palette.setColor(QPalette::Link, highlight.lighter(130));
    palette.setColor(QPalette::BrightText, Qt::red);
    // The calls above set a role for all colour groups, the disabled one included, so these
    // exceptions must come after them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

}  // namespace

QPalette LightPalette()
{
    return PaletteOf(QColor(239, 239, 239), Qt::white, Qt::black, QColor(239, 239, 239), QColor(48, 140, 198),
                     QColor(120, 120, 120));
}

QPalette DarkPalette()
{
    return PaletteOf(QColor(45, 45, 48), QColor(30, 30, 32), QColor(232, 232, 232), QColor(58, 58, 62),
                     QColor(42, 110, 180), QColor(128, 128, 128));
}

// The palette is set after the style, so it has the last word on the colours. QApplication takes
// ownership of the style object, which is why a new one is created each time and the platform's is
// remembered by name only.
void ApplyAppearance(EAppearance appearance)
{
    const CPlatformLook& platform = PlatformLook();
    switch (appearance) {
    case EAppearance::kSystem:
        QApplication::setStyle(QStyleFactory::create(platform.m_strStyle));
        QApplication::setPalette(platform.m_palette);
        break;
    case EAppearance::kLight:
    case EAppearance::kDark:
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(appearance == EAppearance::kDark ? DarkPalette() : LightPalette());
        break;
    }
}

void WireAppearance(CMainFrame& frame)
{
    // Called for its effect alone: it captures the platform's look before anything below can
    // replace it.
    PlatformLook();
    // An action does not own its menu, so the frame does, and the menu in turn owns the group.
    auto* menu = new QMenu(&frame);
    // An action group is exclusive by default: checking one choice unchecks the other two.
    auto* group = new QActionGroup(menu);
    const EAppearance stored = StoredAppearance();
    for (const CAppearanceChoice& choice : kChoices) {
        QAction* action = frame.Action(choice.m_nCommand);
        action->setCheckable(true);
        action->setChecked(choice.m_appearance == stored);
        group->addAction(action);
        menu->addAction(action);
        frame.Handle(choice.m_nCommand, [choice] {
            ApplyAppearance(choice.m_appearance);
            QSettings(kSettingsOrganization, kSettingsApplication).setValue(kAppearanceKey, choice.m_szSetting);
        });
    }
    QAction* submenu = frame.Action(ID_VIEW_APPEARANCE);
    submenu->setMenu(menu);
    submenu->setEnabled(true);
    // For System there is nothing to do, as the platform's look is still in place.
    if (stored != EAppearance::kSystem)
        ApplyAppearance(stored);
}
