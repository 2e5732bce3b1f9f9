#include "client/platform/ScriptReinicioLinux.h"

#include "model/ErroVORA.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

std::unique_ptr<ScriptReinicio> ScriptReinicio::criar() {
    return std::make_unique<ScriptReinicioLinux>();
}

namespace {

// Single-quoted for the shell: no character inside is special.
std::string aspas(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

} // namespace

std::string ScriptReinicioLinux::conteudo(const std::string& programa) {
    return "#!/bin/sh\n"
           "sleep 2\n" +
           aspas(programa) + " >/dev/null 2>&1 &\n" + "exit 0\n";
}

std::string ScriptReinicioLinux::escrever(const std::string& pasta) {
    const QDir dir(QString::fromStdString(pasta));
    const std::string programa = dir.filePath(QString::fromStdString(nomeExecutavel())).toStdString();
    const std::string texto = conteudo(programa);
    // An installed program's folder belongs to the system: the script then goes to this user's
    // private runtime folder, and still starts the program from its own folder.
    QString destino = dir.filePath(QString::fromStdString(nomeArquivo()));
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (runtime.isEmpty()) throw ErroVORA(f.errorString().toStdString());
        destino = QDir(runtime).filePath(QString::fromStdString(nomeArquivo()));
        f.setFileName(destino);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErroVORA(f.errorString().toStdString());
    }
    if (f.write(texto.data(), static_cast<qint64>(texto.size())) != static_cast<qint64>(texto.size()))
        throw ErroVORA(f.errorString().toStdString());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return destino.toStdString();
}

bool ScriptReinicioLinux::lancar(const std::string& caminho) {
    // Detached: it outlives this process, which the restart ends a moment later.
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {QString::fromStdString(caminho)});
}
