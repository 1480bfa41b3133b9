/*
 * Turns the client's arguments into the fields of the object Parse is called on, or into text to
 * print. The options are bound to those fields, so parsing writes straight into them and Parsed
 * carries just the outcome and its text. Checks that span several options come after the parse,
 * and the folder paths are rewritten last, once nothing can be refused any more.
 */
#include "ClientCommandLine.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "engine/Application.h"

ClientCommandLine::Parsed ClientCommandLine::Parse(const std::string& program, const std::vector<std::string>& args) {
    CLI::App app{"The client: runs its start-up against loopback content, login and game servers it starts itself, "
                 "logs in with the developer account and prints the player."};
    // Each option holds a reference to its field and sets no default of its own: a field whose
    // option is absent keeps what it held before the call. The defaults named in the help are text
    // only.
    app.add_option("--data", data, "packaged data folder to read (default: the build's own <build>/data)")->type_name("FOLDER");
    app.add_option("--persistent", persistent,
                   "folder for the player's data: credentials, device id, settings (default: $GAME_PERSISTENT_DIR, "
                   "else $XDG_DATA_HOME/match-client, else ~/.local/share/match-client, the home taken from HOME or "
                   "the account's entry)")
        ->type_name("FOLDER");
    app.add_option("--content", run.contentDir,
                   "content folder the loopback content server serves (default: the build's own <build>/content)")
        ->type_name("FOLDER");
    app.add_option("--account", run.account, "developer account to log in with (default: demo; \"new\" is a player who has just signed up, led by the guide)")->type_name("NAME");
    app.add_flag("--tables", tables, "first reload every config table and report its rows and load time");
    app.add_flag("--login", login, "the start-up and the login (the default; kept for older scripts)");
    app.add_flag("--window", show.window, "run the start-up in a window a person can click through");
    app.add_option("--screenshot", show.screenshotDir,
                   "save a PNG of every screen and window the start-up passes through into FOLDER, named by its view")
        ->type_name("FOLDER");
    app.add_flag("--tour", show.tour,
                 "with --screenshot: after the run, open every built window and screen once on the sample player and "
                 "save its picture, named <id>_<class>");
    app.add_flag("--touch", show.touch,
                 "with --tour: also tap every control of every view and leave each by its back path; prints its findings");
    app.add_flag("--sweep", sweep,
                 "after the run, feed every bound server message with each integer, enum and time field at extreme "
                 "values, open every window and screen on it, and report what shows wrong");
    app.name(program);
    app.footer("Exit status: 0 done; 1 a table did not load, or the start-up and the battle did not finish within 120 s; 2 usage error; "
               "3 the tour or the sweep found faults.");
    // The reason comes without a line break: --touch alone gives "client: --touch needs --tour",
    // then the hint line.
    const auto usage = [](const std::string& why) {
        return Parsed{Outcome::Usage, "client: " + why + "\nRun 'client --help' for the options.\n"};
    };
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first, or --help would end as
        // a usage error.
        return {Outcome::Help, app.help()};
    } catch (const CLI::ParseError& e) {
        return usage(e.what());
    }
    // With the next check this makes --touch need --screenshot too: --touch --tour without a
    // folder is refused here.
    if (show.tour && show.screenshotDir.empty()) return usage("--tour needs --screenshot FOLDER");
    if (show.touch && !show.tour) return usage("--touch needs --tour");
    // The default is looked up only when --persistent left the field empty.
    if (persistent.empty() && engine::Application::defaultPersistentDataPath().empty())
        return usage("no folder for the player's data: HOME is not set and the account has no home folder; "
                     "give --persistent FOLDER");
    // Folders become absolute here: a file URL of a relative path would read its first folder as
    // a host name.
    for (std::string* folder : {&data, &persistent, &run.contentDir, &show.screenshotDir}) {
        std::error_code ec;
        // An empty folder stays empty, so it still reads as not given.
        if (!folder->empty()) {
            // The folder need not exist. From /home/u, "../build//data" becomes
            // "/home/build/data"; if the absolute path cannot be made, the text stays as given.
            const std::filesystem::path absolute = std::filesystem::absolute(*folder, ec);
            if (!ec) *folder = absolute.lexically_normal().string();
        }
    }
    return {};
}
