// Entry of the Orvanel Administrator. At this stage of the project the
// program only reports its version and usage; it does not yet connect to a
// server or show a window.
#include <cstdio>
#include <cstring>

namespace
{
const char* const kUsage =
    "Usage: orvanel-admin [options]\n"
    "  -h, --help     print this text and exit\n"
    "  --version      print the build version and date and exit\n"
    "  --verbose      also copy the debug log to the console\n";
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0)
        {
            std::printf("Orvanel Administrator %s (built %s)\n", ORV_VERSION, __DATE__);
            return 0;
        }
    }
    std::printf("Orvanel Administrator %s: the interface is not built yet; only --version and --help work.\n",
                ORV_VERSION);
    return 0;
}
