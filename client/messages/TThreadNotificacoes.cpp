/*
 * Polls the server for waiting notifications through the resources module's timer. The constructor
 * makes the poll that timer's only timeout handler, connected with this object as context. run
 * only queues the start-up work (tray icon, picture 0, timer) to this object's thread and returns.
 * Each timeout then stops the timer, reads the five counts strictly, and slides in the pop-up when
 * the summary is not empty. It then sets the tray picture and restarts the timer.
 */
#include "client/messages/TThreadNotificacoes.h"

#include "client/app/TdmRecursos.h"
#include "client/messages/TfrmPopUp.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "model/ErroVORA.h"
#include "model/TClasseBase.h"
#include "model/TUsuario.h"

#include <QSystemTrayIcon>
#include <QTimer>

namespace {
const bool registradoTThreadNotificacoes = TdmRecursos::registrarFabricaNotificacoes(
    [](QSystemTrayIcon* trayIcon) -> QThread* { return new TThreadNotificacoes(trayIcon); });

// A non-object answer or a missing key raises the same error as an empty integer text;
// TClasseBase::inteiroEstrito judges the rest.
int32_t contagemEstrita(const nlohmann::ordered_json& resultado, const char* nome) {
    if (!resultado.is_object() || !resultado.contains(nome))
        throw EConvertError("'' is not a valid integer value");
    return TClasseBase::inteiroEstrito(resultado.at(nome));
}

// Example: n=3 with " Erro"/" Erros" appends "3 Erros", preceded by "  -  " when the text already
// holds a segment; n of 0 or below appends nothing.
void segmento(std::string& texto, int32_t n, const char* singular, const char* plural) {
    if (n <= 0) return;
    if (!texto.empty()) texto += "  -  ";
    texto += std::to_string(n) + (n == 1 ? singular : plural);
}
} // namespace

TThreadNotificacoes::TThreadNotificacoes(QSystemTrayIcon* trayIcon) : fTrayIcon(trayIcon) {
    timerVerificaNotificacao = dmRecursos ? dmRecursos->Timer : nullptr;
    // Without the module or its timer nothing is connected, and the start-up step skips the timer.
    if (!timerVerificaNotificacao) return;
    // The poll is the timer's only handler.
    QObject::disconnect(timerVerificaNotificacao, &QTimer::timeout, nullptr, nullptr);
    connect(timerVerificaNotificacao, &QTimer::timeout, this,
            GuardaUI::envolver([this] { verificarNotificacao(); }));
    // An interval of 0 is taken as unset and replaced by 15000 ms.
    if (timerVerificaNotificacao->interval() == 0) timerVerificaNotificacao->setInterval(intervaloPadraoMs);
}

void TThreadNotificacoes::run() {
    // Widgets and timers belong to the user-interface thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (fTrayIcon) fTrayIcon->setVisible(true);
            if (dmRecursos) dmRecursos->definirIconeBandeja(0);
            if (timerVerificaNotificacao) timerVerificaNotificacao->start();
        },
        Qt::QueuedConnection);
}

// The first missing or non-integer count throws, so a partial answer yields no counts at all.
TThreadNotificacoes::Contagens TThreadNotificacoes::lerContagens(const nlohmann::ordered_json& r) {
    Contagens c;
    c.erros = contagemEstrita(r, "erros");
    c.interrupcoes = contagemEstrita(r, "interrupcoes");
    c.informacoes = contagemEstrita(r, "informacoes");
    c.sucessos = contagemEstrita(r, "sucessos");
    c.atualizacoes = contagemEstrita(r, "atualizacoes");
    return c;
}

// Example: erros 1 and informacoes 3 give "1 Erro  -  3 Informações".
std::string TThreadNotificacoes::textoResumo(const Contagens& c) {
    std::string texto;
    segmento(texto, c.erros, " Erro", " Erros");
    segmento(texto, c.interrupcoes, " Interrupção", " Interrupções");
    segmento(texto, c.informacoes, " Informação", " Informações");
    segmento(texto, c.sucessos, " Sucesso", " Sucessos");
    segmento(texto, c.atualizacoes, " Atualização", " Atualizações");
    return texto;
}

std::string TThreadNotificacoes::textoNotificacao(const std::string& resumo) {
    return "Você possui: " + resumo + ".";
}

int TThreadNotificacoes::imagemBandeja(const Contagens& c) {
    // Errors take precedence over every other count; all counts at 0 or below give -1.
    if (c.erros > 0) return 2;
    if (c.interrupcoes > 0 || c.informacoes > 0 || c.sucessos > 0 || c.atualizacoes > 0) return 1;
    return -1;
}

void TThreadNotificacoes::verificarNotificacao() {
    // Off while polling; a failure leaves it off (polling stops until the next login).
    timerVerificaNotificacao->stop();
    const TUsuario* usuario = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    const int32_t idUsuario = usuario ? usuario->id() : 0;
    // The server call and the strict reading come before any display change, so a failed poll
    // changes neither the pop-up nor the tray.
    const Contagens c = lerContagens(CM->getMensagemMetodos()->getNotificacao(idUsuario));
    const std::string resumo = textoResumo(c);
    notificar = !resumo.empty();
    if (notificar) {
        // The pop-up is created on the first notification and reused afterwards.
        if (!frmPopUp) frmPopUp = new TfrmPopUp;
        frmPopUp->fNotificacao = textoNotificacao(resumo);
        frmPopUp->deslizar();
        notificar = false;
    }
    const int imagem = imagemBandeja(c);
    // -1 keeps the tray picture as it was.
    if (imagem >= 0 && dmRecursos) dmRecursos->definirIconeBandeja(imagem);
    timerVerificaNotificacao->start();
}
