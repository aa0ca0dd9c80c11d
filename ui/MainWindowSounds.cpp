// CMainWindow: the Library menu, the library's sounds by category (the user's own and the
// starter library's, design/StarterSounds.h) and the starter library's curves. A
// sound is opened through the sound commands (one undo step, played at once); a curve loads
// into its table as a dropped table file does.

#include "ui/MainWindow.h"

#include "design/Categories.h"
#include "design/StarterSounds.h"
#include "program/ProgramSound.h"
#include "ui/CategoryIcons.h"
#include "ui/SoundCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <map>

namespace kalvitone {

namespace {

// Shared by all windows; empty means that no folder was set.
std::filesystem::path libraryFolder;

std::filesystem::path dataDirectory()
{
    if (!libraryFolder.empty())
        return libraryFolder;
    return design::findDataDirectory(QCoreApplication::applicationFilePath().toStdString(),
                                     KALVITONE_DATA_DIR);
}

} // namespace

// Passing an empty path brings back the default search.
void setLibraryFolder(const std::filesystem::path& folder) { libraryFolder = folder; }

void CMainWindow::fillLibrary(QMenu& libraryMenu)
{
    QMenu* library = &libraryMenu;
    const std::filesystem::path folder = dataDirectory();

    // Sounds by category, in the order of the categories; sounds of no known category last.
    std::map<std::string, QMenu*> byCategory;
    QMenu* sounds = library->addMenu(QStringLiteral("&Sounds"));
    for (const design::Category& category : design::categories())
        byCategory[std::string(category.name)] =
            sounds->addMenu(categoryIcon(category), categoryTitle(category));
    QMenu* others = nullptr;
    const std::vector<design::StarterEntry> soundEntries = design::librarySounds(folder);
    for (const design::StarterEntry& entry : soundEntries) {
        QMenu* menu = byCategory.count(entry.kind) ? byCategory[entry.kind] : nullptr;
        if (!menu)
            menu = others ? others : (others = sounds->addMenu(QStringLiteral("Other")));
        QAction* item = menu->addAction(QString::fromStdString(entry.name));
        item->setToolTip(QString::fromStdString(entry.description));
        const design::StarterEntry chosen = entry;
        connect(item, &QAction::triggered, this, [this, chosen] { commands().openLibrarySound(chosen); });
    }
    for (auto& [name, menu] : byCategory) {
        if (menu->isEmpty())
            menu->menuAction()->setVisible(false);
    }

    QMenu* curves = library->addMenu(QStringLiteral("&Curves"));
    const struct {
        const char* kind;
        const char* caption;
        CurveTable* table;
    } tables[] = {
        { "wave", "&Base Waveform", &soundParameters.waveTable },
        { "envelope", "&Envelope", &soundParameters.envelopeTable },
        { "fm", "&Frequency Modulation", &soundParameters.fmTable },
    };
    const std::vector<design::StarterEntry> curveEntries = design::starterCurves(folder);
    for (const auto& table : tables) {
        QMenu* menu = curves->addMenu(QString::fromLatin1(table.caption));
        for (const design::StarterEntry& entry : curveEntries) {
            if (entry.kind != table.kind)
                continue;
            QAction* item = menu->addAction(QString::fromStdString(entry.name));
            item->setToolTip(QString::fromStdString(entry.description));
            const QString path = QString::fromStdString(entry.path.string());
            CurveTable* target = table.table;
            connect(item, &QAction::triggered, this,
                    [this, path, target] { loadDroppedTable(path, *target); });
        }
        menu->setEnabled(!menu->isEmpty());
    }
    library->setEnabled(!soundEntries.empty() || !curveEntries.empty());
}

} // namespace kalvitone
