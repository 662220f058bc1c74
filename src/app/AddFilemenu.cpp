#include "app/AddFilemenu.h"

#include "platform/IniFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

const QString Section = QStringLiteral("menuname");
const QString EndOfList = QStringLiteral("-1");

QString KeyOf(std::size_t index)
{
    return QString::number(index);
}

// A single "&" in a caption marks the accelerator; doubled, the caption shows the path as it is.
QString CaptionOf(const QString &path)
{
    QString caption = path;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void TAddFilemenu::Load(const QString &iniFile, QMenu *menu, int index, ClickHandler onClick)
{
    if (!QFileInfo::exists(iniFile))
        return;
    m_paths.clear();
    // Only "-1" or the count of keys ends the list: a missing key reads as empty.
    QString value = ini::readString(iniFile, Section, KeyOf(0), QString());
    for (int counter = 0; value != EndOfList && counter < m_maximum;) {
        if (!value.isEmpty() && QFileInfo::exists(value))
            m_paths.push_back(value);
        ++counter;
        value = ini::readString(iniFile, Section, KeyOf(std::size_t(counter)), QString());
    }
    if (!menu || m_paths.empty())
        return;
    const QList<QAction *> actions = menu->actions();
    QAction *before = index >= 0 && index < actions.size() ? actions[index] : nullptr;
    before = menu->insertSeparator(before);
    // From the last to the first, each before the one inserted after it.
    for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it) {
        auto *entry = new QAction(CaptionOf(*it), menu);
        entry->setData(*it);
        QObject::connect(entry, &QAction::triggered, menu, [entry, onClick] {
            if (onClick)
                onClick(entry);
        });
        menu->insertAction(before, entry);
        before = entry;
    }
}

void TAddFilemenu::Add(const QString &iniFile, const QString &path)
{
    if (path.isEmpty())
        return;
    // Earlier places of the path keep their slot, empty, so the list keeps its length.
    std::replace(m_paths.begin(), m_paths.end(), path, QString());
    m_paths.push_front(path);
    if (int(m_paths.size()) > m_maximum)
        m_paths.pop_back();
    Write(iniFile);
}

void TAddFilemenu::Remove(const QString &iniFile, const QString &path)
{
    if (path.isEmpty() || std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
        return;
    std::replace(m_paths.begin(), m_paths.end(), path, QString());
    Write(iniFile);
}

void TAddFilemenu::Write(const QString &iniFile) const
{
    // A settings file that cannot be written keeps the list for this run only.
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        if (!ini::writeString(iniFile, Section, KeyOf(i), m_paths[i]))
            return;
    }
    ini::writeString(iniFile, Section, KeyOf(m_paths.size()), EndOfList);
}
