// Loading the store against a plain fetch of the rows it reads (the load's
// own query, nothing more) through the same client library, in one run,
// with the resident memory the load adds.
//
//   load_bench <database> [rounds]
//
// Before its last line it prints the resident memory added by the load per
// privilege row read and per record the store holds; the last line reads
// "load/fetch ratio: <number>".
#include "bench_support.h"
#include "load_figures.h"

#include "store/store_session.h"

#include <cstdio>

using namespace wdx;

namespace {

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 7);
    if (!arguments)
        return 2;

    store::StoreSession session;
    db::Connection& connection = session.connection();
    connection.setDatabaseName(argv[1]);
    connection.setLoginPrompt(bench::sysdbaLogin(arguments->password));
    connection.open();

    const bench::LoadFigures figures = bench::measureLoad(session, arguments->rounds);
    bench::printLoadFigures(figures);
    std::printf("load/fetch ratio: %.3f\n", figures.ratio);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("load_bench", [&] { return run(argc, argv); });
}
