#pragma once

// Height of the desktop's task bar (the panel at the bottom of the screen).
class BarraTarefas {
public:
    // The bottom panel's height when there is one; 30 otherwise.
    static int altura();
};
