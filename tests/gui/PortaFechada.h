#pragma once
// A loopback port where nothing listens: every connection is refused at once.
#include <QHostAddress>
#include <QTcpServer>

inline int portaFechada() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int p = s.serverPort();
    s.close();
    return p;
}
