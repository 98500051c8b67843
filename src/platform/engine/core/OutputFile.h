#pragma once

#include <string>

namespace brenko {

// Opens a file that the game writes (a recording, a sound mix, a picture),
// created or emptied, without ever blocking: a FIFO that nobody reads is
// refused at once rather than stalling the game until a reader comes.
class OutputFile {
public:
    // The open descriptor (blocking writes from then on), or -1 with `why`
    // set ("no reader on this FIFO", the system's words otherwise).
    static int Open(const std::string& path, std::string& why);
    // Writes every byte at `offset`, or says why not (a full disk, a file
    // past the size limit, a pipe, which has no offsets): `why` set and false.
    static bool WriteAt(int fd, const char* bytes, size_t size, long long offset, std::string& why);
};

}  // namespace brenko
