#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"

namespace admin {

std::vector<Command>& commands() {
    static std::vector<Command> list;
    return list;
}

void addCommand(Command command) { commands().push_back(std::move(command)); }

db::ConnectionSettings commandTarget(const CommandContext& context) {
    return context.arguments.isEmpty() ? context.target
                                       : db::ConnectionSettings::parse(context.arguments.first());
}

static void printUsage(QTextStream& err) {
    err << "usage: inventory-admin [--database TARGET] COMMAND [ARGUMENTS]\n"
        << "TARGET is an SQLite file path or a PostgreSQL connection string\n"
        << "(\"host=... port=... dbname=... user=...\"); without it the workstation's\n"
        << "configured database is used.\n\ncommands:\n";
    for (const Command& c : commands())
        err << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
}

int runAdminTool(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = arguments;
    db::ConnectionSettings target = db::ConnectionSettings::configured();
    if (args.size() >= 2 && args.first() == QLatin1String("--database")) {
        target = db::ConnectionSettings::parse(args.at(1));
        args = args.mid(2);
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        printUsage(err);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const Command& command : commands()) {
        if (command.name != name)
            continue;
        try {
            CommandContext context{target, args, out};
            command.run(context);
            out.flush();
            return 0;
        } catch (const inv::Error& e) {
            out.flush();
            err << "inventory-admin " << name << ": " << e.description() << '\n';
            return 1;
        }
    }
    err << "inventory-admin: unknown command '" << name << "'\n";
    printUsage(err);
    return 2;
}

}  // namespace admin
