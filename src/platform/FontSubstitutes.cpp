/*
 * Registers two replacement fonts with Qt for each listed family name; the first list prefers
 * `song`, the second `hei`, and each keeps the other font as its second choice.
 */
#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QString>
#include <QStringList>

void installFontSubstitutes()
{
    const QString song = QStringLiteral("AR PL SungtiL GB");
    const QString hei = QStringLiteral("WenQuanYi Micro Hei");
    for (const char *name : {"宋体", "SimSun", "新宋体", "NSimSun", "仿宋", "仿宋_GB2312", "FangSong", "楷体", "楷体_GB2312", "KaiTi", "隶书", "LiSu"})
        QFont::insertSubstitutions(QString::fromUtf8(name), {song, hei});
    for (const char *name : {"黑体", "SimHei", "Microsoft YaHei", "微软雅黑", "MS Sans Serif", "Tahoma", "Arial"})
        QFont::insertSubstitutions(QString::fromUtf8(name), {hei, song});
}
