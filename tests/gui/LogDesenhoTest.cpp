/*
 * Checks the log window's static helpers without a server: the date and time text, which shows
 * time only, date only or both depending on the value, the background colour chosen by entry type,
 * and which types are hidden.
 */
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

    // Errors (type 10001, "Erro") on yellow, every other type on white.
    EXPECT_EQ(TDesenhoLog::corDeFundo(10001), QColor(Qt::yellow));
    for (int tipo : {10002, 10003, 10004, 10005, 10006, 10007, 10999, 12345})
        EXPECT_EQ(TDesenhoLog::corDeFundo(tipo), QColor(Qt::white)) << tipo;
    EXPECT_TRUE(TfrmLog::tipoOculto(10999));
    EXPECT_TRUE(TfrmLog::tipoOculto(10008));
    EXPECT_FALSE(TfrmLog::tipoOculto(10001));
}
