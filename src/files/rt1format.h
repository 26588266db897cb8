#pragma once

#include <QtGlobal>

#include <utility>
#include <variant>

// The .rt1 configuration file: 144 text lines, one image byte per line in
// lines 1 to 128, the serial port name in line 129, then fixed texts.
namespace vesk::rt1 {

constexpr int ByteLines = 128;
constexpr int PortLine = 129;       // 1-based
constexpr int LinesRead = PortLine; // lines after the port name are never looked at
constexpr int LinesWritten = 144;

// A real file is about 600 bytes. Reading stops here, so that a huge file or
// an endless line cannot exhaust memory; a longer file still loads when its
// first 129 lines lie within this many bytes.
constexpr qsizetype ReadCap = 64 * 1024;

// Why a file could not be read or saved. The window only shows that the load
// failed; the kind and line are for tests and diagnostics.
struct FileError
{
    enum class Kind {
        None,
        Unreadable, // missing, not a regular file, no permission, read error
        TooLong,    // the first 129 lines do not fit in ReadCap
        NotText,    // NUL, an undecodable sequence or a broken UTF-16 pair
        BadLine,    // a byte line that is no number from 0 to 255
        PortName,   // a port line that a save could not write back in Windows-1252
    };
    Kind kind = Kind::None;
    int line = 0; // 1-based line of NotText, BadLine and PortName, else 0

    bool operator==(const FileError &) const = default;
};

// Either a value or the error that prevented it; never a part of a value.
template <typename T> class FileResult
{
public:
    FileResult(T value) : m_result(std::move(value)) {}
    FileResult(FileError error) : m_result(error) {}

    bool ok() const { return std::holds_alternative<T>(m_result); }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<T>(m_result); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    FileError error() const { return ok() ? FileError{} : std::get<FileError>(m_result); }

private:
    std::variant<T, FileError> m_result;
};

} // namespace vesk::rt1
