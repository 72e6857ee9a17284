/*
 * Runs a program to its end on Windows with its standard streams in files of a temporary folder,
 * so that a large output cannot fill a pipe and block it. run_process opens the three files as
 * inheritable handles, start_process hands them to the child, and the parent closes its own copies
 * before it waits. The output is read back only once the child has ended.
 */
#include "support/process.h"

#include <windows.h>

#include <stdexcept>

#include "support/child_process_win32.h"
#include "support/temp_folder.h"

HANDLE inheritable_file(const std::filesystem::path& file, DWORD access, DWORD disposition) {
  // The TRUE makes the handle inheritable; without it the child could not use the handle it is
  // given.
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  HANDLE handle = CreateFileW(file.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &attributes, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with a null handle.
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + file.string());
  return handle;
}

PROCESS_INFORMATION start_process(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& folder, HANDLE in, HANDLE out,
                                  HANDLE err) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag the three stream handles below are ignored.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // Only the program is quoted, so its path may hold blanks. The arguments are joined bare, and
  // one with a blank would arrive as two.
  std::wstring command = L"\"" + program.wstring() + L"\"";
  for (const std::string& argument : arguments)
    command += L" " + std::filesystem::path(argument).wstring();
  // CreateProcessW may write into the command line, so it needs a mutable buffer. The TRUE lets
  // the child inherit the stream handles.
  if (!CreateProcessW(program.wstring().c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                      folder.wstring().c_str(), &startup, &process))
    throw std::runtime_error("cannot start " + program.string());
  return process;
}

ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::string& input) {
  const TempFolder streams;
  streams.write("in", input);
  HANDLE in = inheritable_file(streams.path() / "in", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = inheritable_file(streams.path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = inheritable_file(streams.path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
  const auto close_streams = [&] {
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
  };
  PROCESS_INFORMATION process{};
  try {
    process = start_process(program, arguments, folder, in, out, err);
  } catch (...) {
    // Windows would not let the temporary folder's files be deleted while these handles are open.
    close_streams();
    throw;
  }
  close_streams();

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  ProcessResult result;
  result.out = read_file(streams.path() / "out");
  result.err = read_file(streams.path() / "err");
  // A crash code does not fit a positive int: 0xC0000005 becomes -1073741819. `signal` keeps its
  // default of 0 here.
  result.status = static_cast<int>(code);
  return result;
}

std::filesystem::path command_interpreter() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"ComSpec", path, MAX_PATH);
  // The call returns 0 for an unset variable and the size needed when the buffer is too small, so
  // only a length between those means `path` was filled.
  if (length > 0 && length < MAX_PATH) return std::filesystem::path(path);
  const UINT system_length = GetSystemDirectoryW(path, MAX_PATH);
  if (system_length == 0 || system_length >= MAX_PATH) return {};
  return std::filesystem::path(path) / L"cmd.exe";
}

const char* console_line_end() { return "\r\n"; }
