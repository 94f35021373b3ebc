#include "folders/History.h"

namespace zk {

namespace {
QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}
}  // namespace

bool SameFolderName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    return withSlashes(a) == withSlashes(b);
}

void AddToHistory(HistoryList& history, const QString& name)
{
    if (name.isEmpty())
        return;
    int found = HistoryList::Size - 1;  // unknown: the last entry is dropped
    for (int i = 0; i < HistoryList::Size; ++i) {
        if (SameFolderName(history.at(i), name)) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i)
        history.set(i, history.at(i - 1));
    history.set(0, name);
    for (qsizetype i = history.unsaved().size() - 1; i >= 0; --i)
        if (SameFolderName(history.unsaved()[i], name))
            history.dropUnsaved(i);
    history.noteUnsaved(name);
}

QString RelativeFolderName(const QString& programFolder, const QString& gameFolder)
{
    QString prefix = withSlashes(programFolder);
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    const QString game = withSlashes(gameFolder);
    if (!game.startsWith(prefix))
        return {};
    QString rel = game.mid(prefix.size());
    while (rel.endsWith(u'/'))
        rel.chop(1);
    return rel;
}

}  // namespace zk
