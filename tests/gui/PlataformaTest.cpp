/*
 * Exercises the Linux platform layer: the single-instance lock, the restart script, listing and
 * ending processes by name, and password protection. The lock tests start this same test binary
 * again with --segurar-trava as a helper that takes the named lock and prints one word, "travado"
 * or "ocupado". The helper ends once its standard input is closed. Lock names carry the test
 * process's pid. The script and process tests launch real programs and poll for their effects with
 * esperarAte.
 */
#include "client/app/TdmRecursos.h"
#include "client/platform/InstanciaUnica.h"
#include "client/platform/Processos.h"
#include "client/platform/ProtecaoSenhaLinux.h"
#include "client/platform/ScriptReinicioLinux.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string nomeUnico(const char* base) {
    // Appending "-" and the pid keeps concurrent runs of the suite from contending for one lock
    // name.
    return std::string(base) + "-" + std::to_string(::getpid());
}

// Starts the helper process that holds the lock `nome`; returns after it reported.
std::unique_ptr<QProcess> segurarTrava(const std::string& nome, QByteArray& resposta) {
    auto p = std::make_unique<QProcess>();
    // The helper is this very executable, run in its lock-holding mode with the lock name as
    // argument.
    p->start(QCoreApplication::applicationFilePath(), {"--segurar-trava", QString::fromStdString(nome)});
    EXPECT_TRUE(p->waitForStarted(60000));
    // Waiting for output means the helper has already tried the lock before the caller checks it.
    EXPECT_TRUE(p->waitForReadyRead(60000));
    // trimmed drops the trailing newline, leaving just the helper's one-word answer.
    resposta = p->readAllStandardOutput().trimmed();
    return p;
}

// Polls every 20 ms until condicao holds. It returns false once more than ms milliseconds have
// passed without success.
bool esperarAte(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(InstanciaUnica, ASecondProcessSeesTheLockHeldUntilTheFirstEnds) {
    const std::string nome = nomeUnico("Zeradov VORA teste");
    QByteArray resposta;
    auto outro = segurarTrava(nome, resposta);
    EXPECT_EQ(resposta, "travado");

    // While the helper holds the name, a second attempt in this process fails.
    EXPECT_FALSE(InstanciaUnica::criar(nome)->adquirir());
    const char* antes = TdmRecursos::nomeMutex;
    // TdmRecursos reads the static nomeMutex, so it is pointed at this test's name and restored
    // afterwards for other tests.
    TdmRecursos::nomeMutex = nome.c_str();
    {
        // The scope destroys dm before nomeMutex is restored. The check reports that another copy
        // is running without taking the lock.
        TdmRecursos dm(nullptr, false);
        EXPECT_TRUE(dm.verificarZeradovVORAIniciado());
        EXPECT_FALSE(dm.possuiMutex());
    }
    TdmRecursos::nomeMutex = antes;

    // Closing the helper's input makes it exit, which frees the lock.
    outro->closeWriteChannel();
    ASSERT_TRUE(outro->waitForFinished(60000));
    auto eu = InstanciaUnica::criar(nome);
    EXPECT_TRUE(eu->adquirir());
    // Giving up ownership keeps the name taken until the process ends.
    EXPECT_TRUE(eu->liberar());
    QByteArray segunda;
    // Because the name stays taken after liberar, a new helper answers "ocupado" instead of
    // "travado".
    auto terceiro = segurarTrava(nome, segunda);
    EXPECT_EQ(segunda, "ocupado");
    terceiro->closeWriteChannel();
    terceiro->waitForFinished(60000);
}

TEST(InstanciaUnica, ALockLeftByAKilledProcessIsRecovered) {
    const std::string nome = nomeUnico("Zeradov VORA morto");
    QByteArray resposta;
    auto outro = segurarTrava(nome, resposta);
    ASSERT_EQ(resposta, "travado");
    // A killed helper never releases the lock, yet adquirir still succeeds afterwards.
    outro->kill();
    ASSERT_TRUE(outro->waitForFinished(60000));
    EXPECT_TRUE(InstanciaUnica::criar(nome)->adquirir());
}

TEST(ScriptReinicio, WritesTheFourStepsAndStartsOneCopyTwoSecondsLater) {
    QTemporaryDir dir;
    const QString marca = dir.filePath("iniciado");
    // A stand-in for the client that records each start.
    QFile falso(dir.filePath("VORA"));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    // The fake client appends one "x" line to marca each time it starts, so the number of lines
    // counts the starts.
    falso.write(QStringLiteral("#!/bin/sh\necho x >> '%1'\n").arg(marca).toUtf8());
    falso.close();
    // Without the owner execute bit the script could not start the file.
    falso.setPermissions(falso.permissions() | QFileDevice::ExeOwner);

    ScriptReinicioLinux script;
    // escrever writes the script into the given folder and returns its path.
    const std::string caminho = script.escrever(dir.path().toStdString());
    EXPECT_EQ(QFileInfo(QString::fromStdString(caminho)).fileName(), "exevora.sh");
    QFile f(QString::fromStdString(caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], "#!/bin/sh");
    EXPECT_EQ(linhas[1], "sleep 2");
    // The client path is single-quoted and started in the background with both outputs discarded,
    // so the script can exit at once.
    EXPECT_EQ(linhas[2], "'" + dir.filePath("VORA") + "' >/dev/null 2>&1 &");
    EXPECT_EQ(linhas[3], "exit 0");

    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(script.lancar(caminho));
    // Returns whatever the fake client has written so far, or an empty array while the file does
    // not exist.
    const auto marcado = [&] {
        QFile m(marca);
        return m.open(QIODevice::ReadOnly) ? m.readAll() : QByteArray();
    };
    // The copy the script starts writes its line; the script's lines above start exactly one.
    ASSERT_TRUE(esperarAte([&] { return !marcado().isEmpty(); }, 60000)) << "the client was never started";
    // At least 1900 ms shows that sleep 2 ran before the start, allowing 100 ms for timer slack.
    EXPECT_GE(t.elapsed(), 1900);
    // Waiting for the newline avoids comparing a line that is only half written.
    ASSERT_TRUE(esperarAte([&] { return marcado().endsWith('\n'); }, 60000))
        << "the started copy never ended its line";
    EXPECT_EQ(marcado(), "x\n");
}

TEST(ScriptReinicio, GoesToTheRuntimeFolderWhenTheProgramsFolderIsTheSystems) {
    // Not even root may create a file in /proc: it stands for an installed program's folder.
    ScriptReinicioLinux script;
    // /proc cannot take a new file, so escrever falls back to the runtime folder. The script it
    // writes still starts the client from /proc.
    const QString caminho = QString::fromStdString(script.escrever("/proc"));
    EXPECT_EQ(
        QFileInfo(caminho).absolutePath(),
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).absoluteFilePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("'/proc/VORA' >/dev/null 2>&1 &"));
    f.close();
    // The script lands outside the temporary folder, so it is removed by hand.
    QFile::remove(caminho);
}

TEST(ScriptReinicio, QuotesAFolderWithQuotesAndBlanks) {
    // Each single quote becomes '\'' (close, escaped quote, reopen), while blanks need nothing
    // extra inside the quotes.
    EXPECT_EQ(ScriptReinicioLinux::conteudo("/tmp/a b/it's/VORA"),
              "#!/bin/sh\nsleep 2\n'/tmp/a b/it'\\''s/VORA' >/dev/null 2>&1 &\nexit 0\n");
}

// Three copies of sleep run under the base name, its lowercase form and the lowercase form plus
// "x". Only the first two match the name when letter case is ignored.
TEST(Processos, FecharEndsEveryCopyOfTheNameInAnyLetterCaseAndNoOther) {
    QTemporaryDir dir;
    const std::string base = "VoraTeste" + std::to_string(::getpid());
    const QString mesmo = dir.filePath(QString::fromStdString(base));
    const QString minusculo = dir.filePath(QString::fromStdString(base).toLower() + "x");
    QFile::copy("/bin/sleep", mesmo);
    QFile::copy("/bin/sleep", dir.filePath(QString::fromStdString(base).toLower()));
    QFile::copy("/bin/sleep", minusculo);
    // The lowercase copy is given the same permission bits as the first copy.
    QFile(dir.filePath(QString::fromStdString(base).toLower())).setPermissions(QFile(mesmo).permissions());

    QProcess a, b, outro;
    a.start(mesmo, {"30"});
    b.start(dir.filePath(QString::fromStdString(base).toLower()), {"30"});
    outro.start(minusculo, {"30"});
    ASSERT_TRUE(a.waitForStarted() && b.waitForStarted() && outro.waitForStarted());

    // listar must report both matching copies by pid before any of them is ended.
    const auto lista = Processos::criar()->listar();
    int achados = 0;
    for (const auto& p : lista)
        if (p.pid == a.processId() || p.pid == b.processId()) ++achados;
    EXPECT_EQ(achados, 2);

    fecharVORAZeradov(base);
    EXPECT_TRUE(a.waitForFinished(60000));
    EXPECT_TRUE(b.waitForFinished(60000));
    // The third copy's name differs by one character, so fecharVORAZeradov leaves it running.
    EXPECT_EQ(outro.state(), QProcess::Running);
    // matarProcesso ends a process by pid and reports success.
    EXPECT_TRUE(matarProcesso(static_cast<int>(outro.processId())));
    EXPECT_TRUE(outro.waitForFinished(60000));
}

TEST(ProtecaoSenha, RoundTripLegacyPlainTextAndAKeyOnlyTheUserReads) {
    QTemporaryDir dir;
    // The key file's folder "sub" does not exist yet, and proteger creates it along with the key.
    ProtecaoSenhaLinux protecao(dir.filePath("sub/chave"));
    const QByteArray protegida = protecao.proteger("sênha secreta");
    // The protected bytes do not contain the plain text.
    EXPECT_FALSE(protegida.contains("secreta"));
    EXPECT_EQ(protecao.desproteger(protegida), "sênha secreta");
    EXPECT_NE(protecao.proteger("sênha secreta"), protegida); // fresh nonce each time
    // An empty password survives the round trip as empty.
    EXPECT_EQ(protecao.desproteger(protecao.proteger("")), "");

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("sub/chave")).constData(), &st), 0);
    // Only the owner may read or write the key file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A value written in the clear by an earlier installation is the password itself.
    EXPECT_EQ(protecao.desproteger(QVariant(QStringLiteral("antiga"))), "antiga");
    // A missing setting (null variant) reads as an empty password.
    EXPECT_EQ(protecao.desproteger(QVariant()), "");

    // Through the settings file, as the login stores it.
    {
        // The scope makes QSettings write the file before it is read back through a new instance.
        QSettings s(dir.filePath("s.ini"), QSettings::IniFormat);
        s.setValue("senha", protegida);
        s.setValue("legada", QStringLiteral("texto"));
    }
    QSettings s(dir.filePath("s.ini"), QSettings::IniFormat);
    EXPECT_EQ(protecao.desproteger(s.value("senha")), "sênha secreta");
    EXPECT_EQ(protecao.desproteger(s.value("legada")), "texto");

    // Another key (another user) cannot read it back.
    ProtecaoSenhaLinux outra(dir.filePath("outra"));
    // Bytes protected under another key read back as empty instead of throwing.
    EXPECT_EQ(outra.desproteger(protegida), "");
}
