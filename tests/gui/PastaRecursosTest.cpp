/*
 * Checks how PastaRecursos::localizar chooses the resources folder from the executable's folder. A
 * resource subfolder beside the executable wins, even if only templates is present. Otherwise the
 * share folder reached by relativaInstalada is used, and failing both, the executable's folder
 * itself. Each case builds its layout under a fresh temporary root, and both sides are compared as
 * paths under it. A second test shows that a plain file named like a resource folder does not
 * count.
 */
#include "client/platform/PastaRecursos.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Disposicao {
    const char* nome;
    QStringList pastas;   // created under the temporary root
    const char* programa; // the executable's folder
    const char* esperada; // the resources folder found
};

} // namespace

TEST(PastaRecursos, BesideTheExecutableFirstThenTheInstalledShareFolder) {
    const Disposicao casos[] = {
        {"build tree", {"build/client/help", "build/client/sons"}, "build/client", "build/client"},
        {"Windows layout, templates only", {"VORA/templates"}, "VORA", "VORA"},
        {"installed", {"usr/bin", "usr/share/vora/help", "usr/share/vora/sons"}, "usr/bin", "usr/share/vora"},
        {"both: beside wins", {"usr/bin/help", "usr/share/vora/help"}, "usr/bin", "usr/bin"},
        {"neither: the executable's folder", {"opt/vora"}, "opt/vora", "opt/vora"},
    };
    // Joined to "usr/bin", this relative path gives "usr/share/vora" in the installed row.
    EXPECT_EQ(PastaRecursos::relativaInstalada(), "../share/vora");
    for (const auto& c : casos) {
        // A new root for each row keeps one layout's folders from affecting the next.
        QTemporaryDir raiz;
        ASSERT_TRUE(raiz.isValid());
        for (const QString& p : c.pastas)
            ASSERT_TRUE(QDir(raiz.path()).mkpath(p)) << c.nome;
        const QString programa = QDir(raiz.path()).filePath(QLatin1String(c.programa));
        // Both paths are built under the same root, so the check holds wherever the temporary
        // folder lives.
        EXPECT_EQ(PastaRecursos::localizar(programa), QDir(raiz.path()).filePath(QLatin1String(c.esperada)))
            << c.nome;
    }
}

TEST(PastaRecursos, AFileNamedLikeAResourceFolderDoesNotCount) {
    QTemporaryDir raiz;
    QDir(raiz.path()).mkpath("usr/bin");
    QDir(raiz.path()).mkpath("usr/share/vora/help");
    // An empty file named help sits beside the executable, so only a directory of that name would
    // count.
    QFile arquivo(QDir(raiz.path()).filePath("usr/bin/help"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Because the file does not qualify, the search falls through to the installed share folder.
    EXPECT_EQ(PastaRecursos::localizar(QDir(raiz.path()).filePath("usr/bin")),
              QDir(raiz.path()).filePath("usr/share/vora"));
}
