#pragma once

#include "ruv/platform/os/iSystemInfo.h"

namespace support {

/// A machine of which only the number of processors is known. Derive from it to give other answers.
class BlankSystemInfo : public iSystemInfo {
public:
    explicit BlankSystemInfo(unsigned processors = 1) : processors_(processors) {}

    unsigned processorCount() override { return processors_; }
    MemoryInfo memoryInfo() override { return {}; }
    std::vector<MonitorInfo> monitors() override { return {}; }
    std::vector<VideoAdaptor> videoAdaptors() override { return {}; }
    WispenString<wchar_t> osVersion() override { return {}; }
    WispenString<wchar_t> openGLVersion() override { return {}; }
    WispenString<wchar_t> uiLanguage() override { return {}; }
    WispenString<char> readRegistry(std::string_view, std::string_view, std::string_view) override { return {}; }

private:
    unsigned processors_;
};

}  // namespace support
