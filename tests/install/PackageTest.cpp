/*
 * Builds the Debian package with cpack, unpacks it without installing it, and checks its control
 * fields, file list, programs and metadata. The costly part runs once in SetUpTestSuite and is
 * shared through static members, which the tests only read. SetUp then decides for each test
 * whether to skip, fail or go on. The version 8.0.0 appears in several expected values here, so a
 * new release has to change them together.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "InstallRun.h"

namespace {

namespace fs = std::filesystem;

// Builds the package once for all cases of this file, into a folder of its own.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer because it must outlive the single tests, each of which gets a new
        // fixture object.
        folder_ = new TemporaryFolder;
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"}) {
            if (!HasTool(tool)) {
                // Only noted here; SetUp turns it into a skip for each test.
                missing_ = tool;
                return;
            }
        }
        built_ = RunIn(*folder_,
                       {"cpack", "--config", std::string(RK350_BUILD_DIR) + "/CPackConfig.cmake",
                        "-B", *folder_ / "out"});
        // The error_code form makes a folder that cpack never created look empty instead of
        // throwing. deb_ then stays empty, and SetUp fails with cpack's own output.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(*folder_ / "out", error)) {
            if (entry.path().extension() == ".deb") {
                deb_ = entry.path().string();
            }
        }
        if (!deb_.empty()) {
            // -x only extracts the files, so it needs no root rights and runs no maintainer
            // scripts.
            RunIn(*folder_, {"dpkg-deb", "-x", deb_, *folder_ / "root"});
        }
    }

    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        // Has to come before the checks below: with a tool missing, built_ still has status 0 and
        // deb_ is empty, so the test would fail where it should be skipped.
        if (!missing_.empty()) {
            GTEST_SKIP() << missing_ << " is missing: install debian-packages-packaging.txt";
        }
        ASSERT_EQ(built_.status, 0) << built_.out << built_.err;
        ASSERT_FALSE(deb_.empty()) << built_.out;
    }

    // The path is appended as text, so it must begin with a slash: "/usr/bin/rk350" gives
    // ".../root/usr/bin/rk350".
    static std::string Root(const std::string& path) { return *folder_ / "root" + path; }

    static inline TemporaryFolder* folder_ = nullptr;
    static inline std::string missing_;
    static inline ProcessRun built_;
    static inline std::string deb_;
};

TEST_F(Package, NameFieldsAndDependencies) {
    // rfind with position 0 looks only at the start, so this is a prefix test. The architecture
    // that follows the last underscore is left open.
    EXPECT_EQ(fs::path(deb_).filename().string().rfind("rk350_8.0.0-1_", 0), 0u) << deb_;
    struct Field {
        const char* name;
        std::string value;
    };
    for (const Field& field : std::vector<Field>{{"Package", "rk350\n"},
                                                 {"Version", "8.0.0-1\n"},
                                                 {"Section", "hamradio\n"},
                                                 {"Priority", "optional\n"}}) {
        // Asked for a single field, dpkg-deb prints just the value and a line end, without the
        // field's name.
        EXPECT_EQ(RunIn(*folder_, {"dpkg-deb", "-f", deb_, field.name}).out, field.value)
            << field.name;
    }
    const std::string depends = RunIn(*folder_, {"dpkg-deb", "-f", deb_, "Depends"}).out;
    // Searched as parts of the text, so version limits and suffixed names such as libqt6core6t64
    // pass as well.
    for (const char* library : {"libqt6widgets6", "libqt6core6", "libc6", "qt6-qpa-plugins"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    }
    const std::string description = RunIn(*folder_, {"dpkg-deb", "-f", deb_, "Description"}).out;
    EXPECT_NE(description.find("rk350-cli"), std::string::npos) << description;
}

TEST_F(Package, HoldsWhatAnInstallNeedsUnderUsrOnly) {
    // The sixth column of the listing is the path. The status of a pipe is that of its last
    // command, awk; if dpkg-deb fails, it shows as a wrong file list further down.
    const ProcessRun contents = ShellIn(*folder_, "dpkg-deb -c '" + deb_ + "' | awk '{print $6}'");
    ASSERT_EQ(contents.status, 0) << contents.err;
    std::vector<std::string> files;
    std::istringstream lines(contents.out);
    for (std::string line; std::getline(lines, line);) {
        // Folders end in a slash in the listing and are not compared.
        if (!line.ends_with('/')) {
            files.push_back(line);
        }
    }
    // The order counts as well, since two vectors are compared. A new file belongs at its place in
    // the listing: rk350-cli.1.gz stands before rk350.1.gz because "-" sorts before ".".
    const std::vector<std::string> expected = {
        "./usr/bin/rk350",
        "./usr/bin/rk350-cli",
        "./usr/bin/rk350-radiosim",
        "./usr/share/applications/rk350.desktop",
        "./usr/share/bash-completion/completions/rk350-cli",
        "./usr/share/bash-completion/completions/rk350-radiosim",
        "./usr/share/doc/rk350/README.md",
        "./usr/share/doc/rk350/changelog.Debian.gz",
        "./usr/share/doc/rk350/copyright",
        "./usr/share/icons/hicolor/32x32/apps/rk350.png",
        "./usr/share/icons/hicolor/48x48/apps/rk350.png",
        "./usr/share/man/man1/rk350-cli.1.gz",
        "./usr/share/man/man1/rk350-radiosim.1.gz",
        "./usr/share/man/man1/rk350.1.gz",
        "./usr/share/metainfo/org.example.rk350.metainfo.xml",
        "./usr/share/mime/packages/rk350.xml",
    };
    // Exactly these: no /usr/local, no MIME cache (the trigger of shared-mime-info makes it).
    EXPECT_EQ(files, expected);
}

TEST_F(Package, UnpackedProgramsRun) {
    // A folder of its own keeps plan.m35 out of the one shared by all tests.
    TemporaryFolder work;
    // Root gives a path with slashes, so RunIn does not search PATH and a copy installed on the
    // system is not run by mistake.
    const ProcessRun version = RunIn(work, {Root("/usr/bin/rk350-cli"), "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "rk350-cli 8.0.0\n");
    // Must run before `info`, which reads the plan written here.
    EXPECT_EQ(RunIn(work, {Root("/usr/bin/rk350-cli"), "new", "plan.m35"}).status, 0);
    const ProcessRun info = RunIn(work, {Root("/usr/bin/rk350-cli"), "info", "plan.m35"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.rfind("Model Type: RK-350A\n", 0), 0u) << info.out;
    EXPECT_EQ(RunIn(work, {Root("/usr/bin/rk350-radiosim"), "--version"}).out,
              "rk350-radiosim 8.0.0\n");
}

TEST_F(Package, InstalledFilesPassTheirValidators) {
    // Each validator is optional: a missing one leaves out its own checks and does not skip the
    // test.
    if (HasTool("desktop-file-validate")) {
        const ProcessRun desktop = RunIn(
            *folder_, {"desktop-file-validate", Root("/usr/share/applications/rk350.desktop")});
        EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
        EXPECT_EQ(desktop.out.find("error"), std::string::npos) << desktop.out;
        // The tool can end with 0 and still print warnings, so its output is searched too.
        EXPECT_EQ(desktop.out.find("warning"), std::string::npos) << desktop.out;
    }
    if (HasTool("appstreamcli")) {
        const ProcessRun metainfo =
            RunIn(*folder_, {"appstreamcli", "validate", "--no-net",
                             Root("/usr/share/metainfo/org.example.rk350.metainfo.xml")});
        EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
    }
    if (HasTool("lintian")) {
        const ProcessRun lintian = RunIn(*folder_, {"lintian", deb_});
        EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
        // lintian marks errors with "E: ". Its warnings are let through as long as the status
        // stays 0.
        EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
    }
}

TEST_F(Package, LicenceAndMaintainerAgreeEverywhere) {
    const std::string copyright = TemporaryFolder::Read(Root("/usr/share/doc/rk350/copyright"));
    EXPECT_NE(copyright.find("License: GPL-3+\n"), std::string::npos) << copyright;
    // Debian packages point to the system's copy of the GPL instead of carrying the full text.
    EXPECT_NE(copyright.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
    const std::string maintainer = RunIn(*folder_, {"dpkg-deb", "-f", deb_, "Maintainer"}).out;
    ASSERT_TRUE(maintainer.ends_with(">\n")) << maintainer;
    // Drops the line end, so that the name and address can be searched for inside the lines of
    // other files.
    const std::string who = maintainer.substr(0, maintainer.size() - 1);
    EXPECT_NE(copyright.find("Upstream-Contact: " + who + "\n"), std::string::npos) << copyright;

    const ProcessRun changelog =
        ShellIn(*folder_, "gzip -dc " + Root("/usr/share/doc/rk350/changelog.Debian.gz"));
    // The newest entry stands first, so the top line must carry the same version as the package.
    EXPECT_EQ(changelog.out.rfind("rk350 (8.0.0-1) unstable; urgency=medium\n", 0), 0u)
        << changelog.out;
    // Two blanks separate the maintainer from the date in a changelog's closing line, so a longer
    // or different address does not match.
    EXPECT_NE(changelog.out.find("\n -- " + who + "  "), std::string::npos) << changelog.out;

    const std::string metainfo =
        TemporaryFolder::Read(Root("/usr/share/metainfo/org.example.rk350.metainfo.xml"));
    for (const char* text :
         {"<project_license>GPL-3.0-or-later</project_license>",
          "<mediatype>application/x-merixa-document</mediatype>", "<binary>rk350</binary>",
          "<binary>rk350-cli</binary>", "<binary>rk350-radiosim</binary>",
          "<launchable type=\"desktop-id\">rk350.desktop</launchable>"}) {
        EXPECT_NE(metainfo.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(metainfo.find("screenshot"), std::string::npos);
    // Read from the source folder, not from the package. The leading blanks are part of the
    // comparison, so a re-indented text fails.
    const std::string licence = TemporaryFolder::Read(std::string(RK350_SOURCE_DIR) + "/LICENSE");
    EXPECT_EQ(licence.rfind("                    GNU GENERAL PUBLIC LICENSE\n"
                            "                       Version 3, 29 June 2007\n",
                            0),
              0u);
}

}  // namespace
