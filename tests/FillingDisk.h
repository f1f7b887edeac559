// FillingDisk.h: a disk with room for a given number of bytes more. While a TFillingDisk lives,
// the whole-file write writes into it: the write that passes its room stops short, as a full
// disk's does, and the next one fails with the system's reason.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/system/WholeFileTesting.h"

class TFillingDisk {
public:
    explicit TFillingDisk(std::size_t Room)
    {
        RoomLeft() = Room;
        SetWholeFileWriteCall(Write);
    }
    ~TFillingDisk() { SetWholeFileWriteCall(nullptr); }
    TFillingDisk(const TFillingDisk&) = delete;
    TFillingDisk& operator=(const TFillingDisk&) = delete;

private:
    static std::size_t& RoomLeft()
    {
        static std::size_t Room = 0;
        return Room;
    }

    static ssize_t Write(int Descriptor, const void* Bytes, std::size_t Count)
    {
        if (RoomLeft() == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t Taken = std::min(Count, RoomLeft());
        RoomLeft() -= Taken;
        return write(Descriptor, Bytes, Taken);
    }
};
