#include <cstdio>

// The simulated Mac's tools; the verbs arrive with the simulated machine.
int main(int, char **)
{
    std::fputs("usage: simmac init DIR [--machine NAME]\n", stderr);
    return 64;
}
