#pragma once

#include <string>

// Texts of large answers kept for the next large answer. Writing several megabytes into fresh
// memory costs the kernel a page fault per 4 KB, about as much again as writing them; a kept text
// has its pages in place already.
class ReservaCorpos {
public:
    // An empty text, with the room of an earlier large answer when one is kept.
    static std::string tomar();
    // Keeps a large text's room (a few at most, none of them huge); smaller ones are just freed.
    static void devolver(std::string&& texto);
    // How many texts are kept; for tests.
    static size_t guardados();
};
