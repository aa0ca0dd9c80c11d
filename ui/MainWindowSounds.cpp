// CMainWindow: sounds that come whole: the category generators, Randomize, Mutate and the
// starter library. Each sets the whole sound in one undo step, brings the controls and panes
// into line and plays it at once, as the Play command would.

#include "ui/MainWindow.h"

#include "design/Categories.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "design/StarterSounds.h"
#include "program/ProgramSound.h"
#include "resources/MainWindowIds.h"
#include "ui/CategoryIcons.h"
#include "ui/DocumentFile.h"
#include "ui/MainDialog.h"
#include "ui/ToolIcons.h"
#include "ui/WaveformStrip.h"
#include "ui/WindowSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QSettings>
#include <QToolBar>

#include <map>

namespace kalvitone {

namespace {

constexpr int mutateSpreads[] = { 5, 10, 20, 30, 50, 100 };

// A category's name as a title: "powerup" -> "Powerup".
QString title(std::string_view name)
{
    QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

std::filesystem::path libraryFolder;

std::filesystem::path dataDirectory()
{
    if (!libraryFolder.empty())
        return libraryFolder;
    return design::findDataDirectory(QCoreApplication::applicationFilePath().toStdString(),
                                     KALVITONE_DATA_DIR);
}

} // namespace

void setLibraryFolder(const std::filesystem::path& folder) { libraryFolder = folder; }

uint64_t CMainWindow::nextSeed()
{
    lastSeed_ = seedSource ? seedSource() : QRandomGenerator::global()->generate64();
    return lastSeed_;
}

void CMainWindow::buildSoundCommands(QMenu* sound)
{
    sound->addSeparator();
    for (const design::Category& category : design::categories()) {
        auto* entry = new QAction(categoryIcon(category), title(category.name), this);
        entry->setObjectName(QStringLiteral("generate:") +
                             QString::fromUtf8(category.name.data(), qsizetype(category.name.size())));
        entry->setToolTip(
            QString::fromUtf8(category.description.data(), qsizetype(category.description.size())));
        entry->setStatusTip(entry->toolTip());
        const design::Category* chosen = &category;
        connect(entry, &QAction::triggered, this, [this, chosen] { generate(*chosen); });
        sound->addAction(entry);
        actions_.insert(entry->objectName(), entry);
        generatorActions_.append(entry);
    }
    sound->addSeparator();
    QAction* randomize = addAction(sound, QStringLiteral("soundRandomize"), QStringLiteral("&Randomize"),
                                   QKeySequence(QStringLiteral("Ctrl+R")));
    randomize->setIcon(toolIcon(ToolIcon::Randomize));
    randomize->setToolTip(QStringLiteral("Any sound the controls can make, at random"));
    connect(randomize, &QAction::triggered, this, [this] { randomizeWholeSound(); });
    QAction* mutate =
        addAction(sound, QStringLiteral("soundMutate"), QString(), QKeySequence(QStringLiteral("Ctrl+M")));
    mutate->setIcon(toolIcon(ToolIcon::Mutate));
    connect(mutate, &QAction::triggered, this, [this] { mutateWholeSound(); });
    QMenu* spreads = sound->addMenu(QStringLiteral("Mutate S&pread"));
    auto* group = new QActionGroup(this);
    for (int spread : mutateSpreads) {
        QAction* entry = spreads->addAction(QStringLiteral("%1\u00a0%").arg(spread));
        entry->setObjectName(QStringLiteral("mutateSpread:%1").arg(spread));
        entry->setCheckable(true);
        group->addAction(entry);
        actions_.insert(entry->objectName(), entry);
        connect(entry, &QAction::triggered, this, [this, spread] { setMutateSpread(spread); });
    }
    setMutateSpread(settings_.value(settings::MutateSpread, settings::DefaultMutateSpread).toInt());
}

void CMainWindow::setMutateSpread(int spread)
{
    bool known = false;
    for (int offered : mutateSpreads)
        known = known || offered == spread;
    mutateSpread_ = known ? spread : settings::DefaultMutateSpread;
    settings_.setValue(settings::MutateSpread, mutateSpread_);
    if (QAction* entry = action(QStringLiteral("mutateSpread:%1").arg(mutateSpread_)))
        entry->setChecked(true);
    const QString text = QStringLiteral("&Mutate %1\u00a0%").arg(mutateSpread_);
    if (QAction* mutate = action(QStringLiteral("soundMutate"))) {
        mutate->setText(text);
        mutate->setToolTip(QStringLiteral("A variation of this sound, every setting moved by up to %1 %")
                               .arg(mutateSpread_));
    }
}

void CMainWindow::buildLibraryMenu()
{
    QMenu* library = menuBar()->addMenu(QStringLiteral("&Library"));
    library->setObjectName(QStringLiteral("libraryMenu"));
    const std::filesystem::path data = dataDirectory();

    // Sounds by category, in the order of the categories; sounds of no known category last.
    std::map<std::string, QMenu*> byCategory;
    QMenu* sounds = library->addMenu(QStringLiteral("&Sounds"));
    for (const design::Category& category : design::categories())
        byCategory[std::string(category.name)] =
            sounds->addMenu(categoryIcon(category), title(category.name));
    QMenu* others = nullptr;
    const std::vector<design::StarterEntry> soundEntries = design::starterSounds(data);
    for (const design::StarterEntry& entry : soundEntries) {
        QMenu* menu = byCategory.count(entry.kind) ? byCategory[entry.kind] : nullptr;
        if (!menu)
            menu = others ? others : (others = sounds->addMenu(QStringLiteral("Other")));
        QAction* item = menu->addAction(QString::fromStdString(entry.name));
        item->setToolTip(QString::fromStdString(entry.description));
        const design::StarterEntry chosen = entry;
        connect(item, &QAction::triggered, this, [this, chosen] { openLibrarySound(chosen); });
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
    const std::vector<design::StarterEntry> curveEntries = design::starterCurves(data);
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

void CMainWindow::setWholeSound(const SoundParameters& set, const QString& stepName, const QString& soundName)
{
    soundParameters = set;
    area_->InitControls();
    area_->update();
    afterSoundChange(stepName);
    strip_->setSoundName(soundName);
    clickCommand(MainWindowId::Play);
}

void CMainWindow::generate(const design::Category& category)
{
    const QString name = title(category.name);
    setWholeSound(design::generateSound(category, nextSeed()), name, name);
}

void CMainWindow::randomizeWholeSound()
{
    setWholeSound(design::randomizeSound(nextSeed()), QStringLiteral("Randomize"), QStringLiteral("Random"));
}

void CMainWindow::mutateWholeSound()
{
    setWholeSound(design::mutateSound(soundParameters, mutateSpread_, nextSeed()),
                  QStringLiteral("Mutate %1\u00a0%").arg(mutateSpread_), QString());
}

void CMainWindow::openLibrarySound(const design::StarterEntry& entry)
{
    // Read as Load reads a document, with its messages; the sound is then the library's, not a
    // document of the user's.
    SoundParameters set = soundParameters;
    if (readDocumentFile(area_, entry.path.string(), set) != DocumentFileRead::Applied)
        return;
    setWholeSound(set, QString::fromStdString(entry.name), QString::fromStdString(entry.name));
}

} // namespace kalvitone
