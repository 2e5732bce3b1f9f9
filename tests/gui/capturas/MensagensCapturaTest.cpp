// Screenshots of the messages window with a message open, the pop-up and the log window, written
// into docs/screenshots (or the folder VORA_CAPTURAS names): `scripts/test -L capturas`.
#ifdef VORA_COM_SERVIDOR
#include "client/messages/TfrmLog.h"
#include "client/messages/TfrmMensagens.h"
#include "client/messages/TfrmPopUp.h"
#include "tests/gui/MensagensAmbiente.h"
#include "tests/gui/capturas/PastaCapturas.h"
#include "tests/gui/capturas/PrincipalCaptura.h"

#include <QPixmap>
#include <QTableWidget>
#include <QTextEdit>

TEST_F(MensagensAmbiente, CapturasDeTela) {
    const QString destino = pastaCapturas();
    ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
    // Processes pending events before each grab. A failed save uses EXPECT, so it is reported
    // without skipping the remaining pictures.
    auto gravar = [&](QWidget* w, const char* nome) {
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(destino).filePath(nome))) << nome;
    };

    // titulos and tipos are parallel arrays: message i gets titulos[i] and tipos[i]. For example,
    // i = 2 pairs "Falha na cópia de segurança" with 10002.
    const char* titulos[] = {"Backup concluído", "Atualização disponível", "Falha na cópia de segurança",
                             "Sincronização de empresas", "Certificado vencendo"};
    const int tipos[] = {10003, 10005, 10002, 10004, 10007};
    for (int i = 0; i < 5; ++i) {
        NovaMensagem m;
        m.titulo = titulos[i];
        m.tipo = tipos[i];
        // sistemaOrigem and operacao run 10001 to 10005 and numeroDocumento runs 1000 to 1004, so
        // every row differs. The body has CRLF line breaks and the index in braces.
        m.sistemaOrigem = 10001 + i;
        m.mensagem = "Linha um da mensagem {" + std::to_string(i) + "}\r\nC:\\QZMARK\\dados\r\nFim.";
        m.nomeEmpresa = "Empresa de Demonstração Ltda";
        m.cpfCnpj = "11.222.333/0001-81";
        m.operacao = 10001 + i;
        m.numeroDocumento = 1000 + i;
        novaMensagem(m);
    }
    PrincipalCaptura principal;
    {
        auto* janela = principal.mostrar(new TfrmMensagens);
        // setCurrentCell emits no click signal, so gridClick is called directly to open the
        // message in row 2, the third one.
        janela->grid->setCurrentCell(2, 1);
        janela->gridClick();
        gravar(janela, "mensagens.png");
    }
    {
        // msPorPixel is static and shared by every pop-up. It is zero only for this capture and
        // goes back to 2 afterwards.
        TfrmPopUp::msPorPixel = 0;
        TfrmPopUp popup;
        popup.fNotificacao = "Você possui: 1 Erro  -  3 Informações.";
        popup.deslizar();
        gravar(&popup, "popup.png");
        TfrmPopUp::msPorPixel = 2;
    }
    {
        // The seven entries are written before the log window is created, so it opens with them
        // already listed, each with its own type code.
        novoLog(10006, "Início do agendamento 10002 'Backup diário KORA' (horário programado).");
        novoLog(10003, "Início da tarefa 10101 'Backup KORA PRINCIPAL' (Backup).");
        novoLog(10005,
                "Compactando a base PRINCIPAL: 12 arquivos, 48 MB, destino D:\\BACKUP\\KORA_PRINCIPAL.zip; "
                "verificação das somas depois da gravação de cada volume do arquivo.");
        novoLog(10001, "Falha ao copiar o arquivo C:\\QZMARK\\KORA\\PRINCIPAL\\EMPRESAS.DB: acesso negado.");
        novoLog(10002, "Erro recuperável: nova tentativa em 5 minutos.");
        novoLog(10004, "Fim da tarefa 10101 'Backup KORA PRINCIPAL': erro.");
        novoLog(10007, "Fim do agendamento 10002 'Backup diário KORA'.");
        auto* log = principal.mostrar(new TfrmLog);
        gravar(log, "log.png");
    }
    // Checks that no error prompt was raised at any point during the three captures.
    EXPECT_TRUE(prompts.erros().empty());
}
#endif
