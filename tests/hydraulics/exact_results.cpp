// Writes the golden file of the exact tier (tests/hydraulics/exactresults.h)
// from the results the engine gives now. Run only when a change of results is
// meant, and say why in the commit.
#include "exactresults.h"

#include <QSaveFile>
#include <cstdio>

int main()
{
    QSaveFile out(QString::fromUtf8(ExactResults::goldenPath));
    const QByteArray text = ExactResults::dump(ExactResults::regenerateLine);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", ExactResults::goldenPath, qPrintable(out.errorString()));
        return 1;
    }
    std::printf("wrote %s\n", ExactResults::goldenPath);
    return 0;
}
