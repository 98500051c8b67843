#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    std::cerr << "usage: brenko run [--store PATH] [--seed N] [--log] SCRIPT... | brenko demo\n";
    return command.empty() ? 2 : 2;
}
