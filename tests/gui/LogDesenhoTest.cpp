#include "client/messages/TDesenhoLog.h"
#include "client/messages/TfrmLog.h"
#include "model/TDateTime.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

TEST(LogJanela, TextoDaDataHoraEFundo) {
    const TDateTime dia = vora::codificarData(2026, 3, 9);
    EXPECT_EQ(TfrmLog::textoDataHora(vora::codificarHora(12, 30, 5)), "12:30:05");
    EXPECT_EQ(TfrmLog::textoDataHora(dia), "09/03/2026");
    EXPECT_EQ(TfrmLog::textoDataHora(dia + vora::codificarHora(8, 0, 1)), "09/03/2026 08:00:01");

    EXPECT_EQ(TDesenhoLog::corDeFundo("Erro                 "), QColor(Qt::yellow));
    for (const char* rotulo :
         {"Aviso                ", "Início de Tarefa     ", "Fim de Tarefa        ", "Evolução             ",
          "Início de Agendamento", "Fim de Agendamento   ", "Não Identificado     "})
        EXPECT_EQ(TDesenhoLog::corDeFundo(QString::fromUtf8(rotulo)), QColor(Qt::white)) << rotulo;
    EXPECT_TRUE(TfrmLog::tipoOculto(10999));
    EXPECT_TRUE(TfrmLog::tipoOculto(10008));
    EXPECT_FALSE(TfrmLog::tipoOculto(10001));
}
