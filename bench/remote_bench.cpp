// handShake through TCM against bare libcurl GETs on one reused handle, both against the
// reference server started in-process. Prints calls/s and the ratio (the layer's overhead).
// Then how long a handShake waits while another thread runs long calls (the synchronisation
// processing of the demo bases, over and over): the wait a notification poll sees while a
// window's worker holds a long call.
#include "backend/Configuracao.h"
#include "backend/ServidorVora.h"
#include "client/server/TCM.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

size_t descartar(char*, size_t tamanho, size_t n, void*) {
    return tamanho * n;
}

// CPU seconds used by the calling thread: the client's own cost, whatever the server does.
double cpuDaThread() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double porSegundo(int n, std::chrono::steady_clock::duration d) {
    return n / std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto pasta = std::filesystem::temp_directory_path() / ("vora-bench-" + std::to_string(::getpid()));
    Configuracao cfg;
    cfg.definir("data_dir", pasta.string());
    cfg.definir("port", "0");
    cfg.definir("bind_address", "127.0.0.1");
    cfg.definir("admin_password", "senha-do-bench-1");
    cfg.definir("demo", "true");
    cfg.definir("demo_password", "senha-demo-bench-1");
    cfg.definir("password_hash_memory_kib", "8");
    cfg.definir("password_hash_passes", "1");
    ServidorVora servidor(cfg);
    const int porta = servidor.iniciar();

    // Heap-held so its keep-alive connection closes before the server stops.
    auto cm = std::make_unique<TCM>();
    cm->DSRestConnection1().setPort(porta);
    TLogMetodos& log = *cm->getLogMetodos();

    CURL* c = curl_easy_init();
    const std::string url =
        "http://127.0.0.1:" + std::to_string(porta) + "/datasnap/rest/TLogMetodos/handShake/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, descartar);
    // The same request on the wire as the layer sends.
    struct curl_slist* cabecalhos = nullptr;
    for (const char* h : {"Accept: application/JSON", "Content-Type: text/plain;charset=UTF-8",
                          "Connection: Keep-Alive", "Expect:"})
        cabecalhos = curl_slist_append(cabecalhos, h);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);

    for (int i = 0; i < 200; ++i) { // warm both paths up
        log.handShake();
        curl_easy_perform(c);
    }

    // Alternate short blocks of each path, so a busy machine slows both alike.
    const int bloco = 250;
    std::chrono::steady_clock::duration tempoCurl{}, tempoTcm{};
    double cpuCurl = 0, cpuTcm = 0;
    std::vector<double> razoes; // per block: bare time / TCM time = TCM rate / bare rate
    for (int feitas = 0; feitas < n; feitas += bloco) {
        const int k = std::min(bloco, n - feitas);
        const double c0 = cpuDaThread();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < k; ++i)
            if (curl_easy_perform(c) != CURLE_OK) return 1;
        auto t1 = std::chrono::steady_clock::now();
        const double c1 = cpuDaThread();
        for (int i = 0; i < k; ++i)
            log.handShake();
        auto t2 = std::chrono::steady_clock::now();
        cpuCurl += c1 - c0;
        cpuTcm += cpuDaThread() - c1;
        tempoCurl += t1 - t0;
        tempoTcm += t2 - t1;
        razoes.push_back(std::chrono::duration<double>(t1 - t0).count() /
                         std::chrono::duration<double>(t2 - t1).count());
    }
    const double taxaCurl = porSegundo(n, tempoCurl), taxaTcm = porSegundo(n, tempoTcm);
    curl_easy_cleanup(c);
    curl_slist_free_all(cabecalhos);
    std::printf("calls: %d per path, alternating blocks of %d\n", n, bloco);
    std::printf("bare libcurl GET : %10.0f calls/s\n", taxaCurl);
    std::printf("TCM handShake    : %10.0f calls/s\n", taxaTcm);
    std::printf("ratio TCM / bare : %10.1f %%\n", 100.0 * taxaTcm / taxaCurl);
    // The median block is robust against bursts of other load on a shared machine.
    std::sort(razoes.begin(), razoes.end());
    std::printf("median block ratio: %8.1f %%\n", 100.0 * razoes[razoes.size() / 2]);
    std::printf("client CPU per call: bare %.1f us, TCM %.1f us\n", 1e6 * cpuCurl / n, 1e6 * cpuTcm / n);
    std::fflush(stdout);

    // Every demo base selected, so that each processing scans them all.
    cm->DSRestConnection1().setCredenciais("admin", "senha-do-bench-1");
    TTarefaMetodos& tarefas = *cm->getTarefaMetodos();
    nlohmann::ordered_json selecao = nlohmann::ordered_json::array();
    for (const auto& sistema : cm->getCadastroMetodos()->getSistemas()) {
        if (sistema.value("sigla", "") == "VORA") continue;
        for (const auto& base : tarefas.getBases(sistema))
            selecao.push_back({{"sistema", sistema["sigla"]}, {"base", base}, {"sincronizar", "TRUE"}});
    }
    tarefas.inserirBasesSincronizacao(selecao);
    std::atomic<bool> parar{false};
    std::atomic<int> longas{0};
    std::atomic<long long> nsLongas{0};
    std::thread outra([&] {
        while (!parar) {
            const auto a = std::chrono::steady_clock::now();
            tarefas.processarSincronizacao();
            nsLongas +=
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - a)
                    .count();
            ++longas;
        }
    });
    while (longas < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<double> esperas;
    for (int i = 0; i < 200; ++i) {
        const auto a = std::chrono::steady_clock::now();
        log.handShake();
        esperas.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
        // Spread over the long calls, as a timer's polls would be.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    parar = true;
    outra.join();
    std::sort(esperas.begin(), esperas.end());
    std::printf("long call (processarSincronizacao): %d calls, %.1f ms each\n", longas.load(),
                static_cast<double>(nsLongas.load()) / 1e6 / longas.load());
    std::printf("handShake meanwhile: median %.2f ms, 90%% %.2f ms, max %.2f ms\n",
                esperas[esperas.size() / 2], esperas[esperas.size() * 9 / 10], esperas.back());
    std::fflush(stdout);
    cm.reset();
    servidor.parar();
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
    return 0;
}
