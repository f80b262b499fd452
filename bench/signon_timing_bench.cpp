// How long a sign-on takes to refuse a code that is no user, against a user's code with a wrong
// password, at the program's own password strength: the two must take about as long, or the
// time tells which codes exist. Runs alternate; the first refusal of an unknown code (which makes
// the stand-in hash) is timed with the rest.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/signon/UserAccounts.h"

#include <cstdio>

namespace {

constexpr int kRuns = 9;

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase database(argc, argv, QStringLiteral("signon_timing"));
    db::Connection& connection = database.connection();
    signon::addUser(connection, QStringLiteral("KNOWN"), QStringLiteral("USER, A"), QStringLiteral("4"),
                    QStringLiteral("the right password"));

    // Both must be refused, every time: a run that is not is a failure.
    int failures = 0;
    const auto refuse = [&](const QString& code) {
        if (signon::checkSignOn(connection, code, QStringLiteral("a guess")).status != signon::SignOnResult::Status::Refused)
            ++failures;
    };
    const double loadBefore = bench::load();
    std::vector<double> known, unknown;
    for (int run = 0; run < kRuns; ++run) {
        unknown.push_back(bench::elapsedMs([&] { refuse(QStringLiteral("NOSUCHCODE")); }));
        known.push_back(bench::elapsedMs([&] { refuse(QStringLiteral("KNOWN")); }));
        // Five wrong passwords would lock the code, a user's or not, and a locked code is refused at once.
        connection.execute(QStringLiteral("UPDATE Password.tbPasswordMain SET FailedAttempts = 0"));
        connection.execute(QStringLiteral("UPDATE Password.tbSignOnFailure SET FailedAttempts = 0"));
    }
    const double knownMedian = bench::median(known), unknownMedian = bench::median(unknown);
    const double knownMin = *std::min_element(known.begin(), known.end());
    const double unknownMin = *std::min_element(unknown.begin(), unknown.end());
    const double ratio = unknownMedian / knownMedian;
    if (failures > 0) {
        std::printf("signon_timing  %s  NO RATIO: %d of %d sign-ons were not refused\n", database.backendName(), failures,
                    2 * kRuns);
        return 1;
    }
    std::printf("signon_timing  %s  wrong password: min %.1f ms median %.1f ms  unknown code: min %.1f ms "
                "median %.1f ms  ratio min %.2f median %.2f (target 0.80 to 1.25)  load %.1f-%.1f\n",
                database.backendName(), knownMin, knownMedian, unknownMin, unknownMedian, unknownMin / knownMin,
                ratio, loadBefore, bench::load());
    return ratio >= 0.8 && ratio <= 1.25 ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("signon_timing_bench", [&] { return measure(argc, argv); });
}
