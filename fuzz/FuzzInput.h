#pragma once

// Structured values taken from the front of a fuzzer's input. Running out of
// bytes yields zeros, so every input is a valid case.

#include <cstddef>
#include <cstdint>
#include <string>

class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

    bool Empty() const { return FSize == 0; }
    uint8_t Byte() {
        if (FSize == 0)
            return 0;
        --FSize;
        return *FData++;
    }
    // A number in [low, high].
    int Int(int low, int high) {
        const uint32_t span = uint32_t(high - low) + 1;
        uint32_t value = Byte();
        if (span > 256)
            value = value << 8 | Byte();
        return low + int(value % span);
    }
    bool Bool() { return Byte() & 1; }
    // Up to maxLength bytes, ended early by the byte `end`.
    std::string Text(size_t maxLength, uint8_t end = 0xFF) {
        std::string text;
        while (FSize > 0 && text.size() < maxLength) {
            const uint8_t b = Byte();
            if (b == end)
                break;
            text += char(b);
        }
        return text;
    }
    // Up to length bytes, whatever they are.
    std::string Bytes(size_t length) {
        const size_t n = length < FSize ? length : FSize;
        std::string bytes(reinterpret_cast<const char*>(FData), n);
        FData += n;
        FSize -= n;
        return bytes;
    }
    std::string Rest() {
        std::string text(reinterpret_cast<const char*>(FData), FSize);
        FData += FSize;
        FSize = 0;
        return text;
    }

private:
    const uint8_t* FData;
    size_t FSize;
};

// Stops the fuzzer with a message that the crash report shows.
[[noreturn]] void FuzzFail(const char* what);
