#include "station/StationConfig.h"
#include "common/AtomicFile.h"
#include "station/IniFile.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace snapdeck;

namespace {

class StationConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const QString& name, const QByteArray& text, mode_t mode = 0644) {
        const QString path = dir.filePath(name);
        writeFileAtomically(path, text, mode);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }
    std::optional<StationConfig> read(const QByteArray& text) {
        error.clear();
        return readStationConfig(write(QStringLiteral("station.ini"), text), &error);
    }
    // The error of a file that must be refused.
    QString refusal(const QByteArray& text) {
        const auto config = read(text);
        EXPECT_FALSE(config.has_value()) << text.toStdString();
        return error;
    }

    QTemporaryDir dir;
    QString error;
};

} // namespace

TEST_F(StationConfigTest, TheExampleFileReadsAsItsCommentsSay) {
    const auto config = readStationConfig(
        QStringLiteral(SNAPDECK_SOURCE_DIR "/packaging/station.ini.example"), &error);
    ASSERT_TRUE(config) << error.toStdString();
    EXPECT_EQ(config->camera.camera, QStringLiteral("gphoto2"));
    EXPECT_EQ(config->camera.imageSize, 0);
    EXPECT_EQ(config->camera.flash, 2) << "\"Выключено\" is the third entry";
    EXPECT_FALSE(config->camera.aperture.has_value());
    EXPECT_EQ(config->pictures.folder, QStringLiteral("/var/lib/snapdeck"));
    EXPECT_EQ(config->pictures.minFreeBytes, 200LL * 1024 * 1024);
    EXPECT_EQ(config->schedule.intervalSeconds, 60);
    EXPECT_EQ(config->schedule.dailyFrom, QTime(6, 0));
    EXPECT_EQ(config->schedule.dailyTo, QTime(20, 0));
    EXPECT_FALSE(config->upload.destination.has_value());
}

TEST_F(StationConfigTest, ReadsEveryKindOfValue) {
    write(QStringLiteral("password"), "p;ss#word\n", 0600);
    const auto config = read(
        QStringLiteral("[camera]\n"
                       "camera = simulator:/tmp/card\n"
                       "image_size = HQ 3264x2448\n"
                       "exposure = Вручную\n"
                       "aperture = 5.6\n"
                       "shutter = 1/125\n"
                       "zoom = 120\n"
                       "keep_on_card = yes\n"
                       "[pictures]\n"
                       "folder = \"/srv/pictures;cam#1\"  # quoted: ; and # belong to the value\n"
                       "name = station-%n\n"
                       "min_free = 1.5GB\n"
                       "keep_days = 30\n"
                       "[schedule]\n"
                       "interval = 5m\n"
                       "start = 2026-12-07 06:00:00\n"
                       "stop = 2027-01-07 06:00:00\n"
                       "count = 1000\n"
                       "daily_from = 22:00\n"
                       "daily_to = 04:00\n"
                       "[upload]\n"
                       "url = ftps://example.org:2121/webcam/today/\n"
                       "user = station\n"
                       "password_file = %1/password\n"
                       "latest_name = latest.jpg\n")
            .arg(dir.path())
            .toUtf8());
    ASSERT_TRUE(config) << error.toStdString();
    EXPECT_EQ(config->camera.camera, QStringLiteral("simulator:/tmp/card"));
    EXPECT_EQ(config->camera.imageSize, 7);
    EXPECT_EQ(config->camera.exposureMode, 1);
    EXPECT_EQ(config->camera.aperture, 6);
    EXPECT_EQ(config->camera.shutter, 9);
    EXPECT_EQ(config->camera.zoom, 120);
    EXPECT_TRUE(config->camera.keepOnCard);
    EXPECT_EQ(config->pictures.folder, QStringLiteral("/srv/pictures;cam#1"));
    EXPECT_EQ(config->pictures.minFreeBytes, qint64(1.5 * 1024 * 1024 * 1024));
    EXPECT_EQ(config->pictures.keepDays, 30);
    EXPECT_EQ(config->schedule.intervalSeconds, 300);
    EXPECT_EQ(config->schedule.start, QDateTime(QDate(2026, 12, 7), QTime(6, 0)));
    EXPECT_EQ(config->schedule.count, 1000);
    EXPECT_EQ(config->schedule.dailyFrom, QTime(22, 0)) << "a window may wrap past midnight";
    ASSERT_TRUE(config->upload.destination);
    const UploadDestination& to = *config->upload.destination;
    EXPECT_EQ(to.service, UploadDestination::Service::Ftps);
    EXPECT_EQ(to.account.host, QStringLiteral("example.org"));
    EXPECT_EQ(to.account.port, 2121);
    EXPECT_EQ(to.account.login, QStringLiteral("station"));
    EXPECT_EQ(to.account.password, QStringLiteral("p;ss#word")) << "the file's first line, whole";
    EXPECT_EQ(to.folder, QStringLiteral("webcam/today"));
    EXPECT_EQ(config->upload.latestName, QStringLiteral("latest.jpg"));
}

TEST_F(StationConfigTest, ObjectStorageTakesItsKeysFromTheS3Section) {
    write(QStringLiteral("secret"), "wJalrXUtnFEMI\n", 0600);
    const auto config = read(QStringLiteral("[upload]\n"
                                            "url = s3://pictures/station-1\n"
                                            "[s3]\n"
                                            "endpoint = http://127.0.0.1:4569\n"
                                            "region = eu-central-1\n"
                                            "access_key = AKIDEXAMPLE\n"
                                            "secret_file = %1/secret\n"
                                            "addressing = virtual\n")
                                 .arg(dir.path())
                                 .toUtf8());
    ASSERT_TRUE(config) << error.toStdString();
    const UploadDestination& to = *config->upload.destination;
    EXPECT_EQ(to.service, UploadDestination::Service::S3);
    EXPECT_EQ(to.s3.bucket, QStringLiteral("pictures"));
    EXPECT_EQ(to.folder, QStringLiteral("station-1"));
    EXPECT_EQ(to.account.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(to.account.port, 4569);
    EXPECT_FALSE(to.s3.endpointTls);
    EXPECT_EQ(to.s3.region, QStringLiteral("eu-central-1"));
    EXPECT_EQ(to.s3.accessKey, QStringLiteral("AKIDEXAMPLE"));
    EXPECT_EQ(to.s3.secret, QStringLiteral("wJalrXUtnFEMI"));
    EXPECT_TRUE(to.s3.virtualHosted);
}

// One line naming the file, the line and the key; nothing else is started.
TEST_F(StationConfigTest, EveryBadFileIsRefusedNamingTheLineAndTheKey) {
    const QString path = dir.filePath(QStringLiteral("station.ini"));
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"[camera]\nzoon = 100\n", ":2: zoon: unknown key in [camera]"},
        {"[cam]\nzoom = 100\n", ":2: zoom: unknown section [cam]"},
        {"zoom = 100\n", ":1: zoom: outside any section"},
        {"[camera]\nzoom = 300\n", ":2: zoom: a whole number from 80 to 240"},
        {"[camera]\nimage_size = 640x480\n", ":2: image_size: \"640x480\" is not an entry"},
        {"[camera]\ncamera = webcam\n", ":2: camera: gphoto2, simulator"},
        {"[camera]\nport = ptpip:localhost\n", ":2: port:"},
        {"[camera]\nkeep_on_card = maybe\n", ":2: keep_on_card: true or false"},
        {"[schedule]\n\ninterval = 0s\n", ":3: interval: from 1s"},
        {"[schedule]\ninterval = soon\n", ":2: interval: a time such as"},
        {"[schedule]\nstart = 2026-12-32 00:00:00\n", ":2: start: a moment written"},
        {"[schedule]\nstart = 2026-12-07 10:00:00\nstop = 2026-12-07 09:00:00\n",
         ":3: stop: before the start"},
        {"[schedule]\ndaily_from = 06:00\n", "daily_from: give both"},
        {"[schedule]\ndaily_from = 25:00\n", ":2: daily_from: a time of day"},
        {"[pictures]\nname = picture\n", ":2: name: \"picture\" would give pictures the same name"},
        {"[pictures]\nname = %Y%m%d-%H%M\n[schedule]\ninterval = 30s\n", ":2: name:"},
        {"[pictures]\nmin_free = lots\n", ":2: min_free: a size"},
        {"[upload]\nurl = gopher://host/x\n", ":2: url: ftp://HOST/FOLDER"},
        {"[upload]\nurl = ftp://user:pass@host/x\n", ":2: url: no user, password"},
        {"[upload]\nurl = s3://bucket/x\n", ":2: url: [s3] endpoint"},
        {"[upload]\nlatest_name = ../latest.jpg\n", ":2: latest_name: a file name without"},
        {"[camera]\nzoom = 100\nzoom = 120\n", "line 3: zoom: given again (first on line 2)"},
        {"[camera]\nexposure = \"Авто\n", "line 2: exposure: unbalanced quotes"},
        {"[camera\n", "line 1: a section is written [name]"},
        {"[camera]\njust words\n", "line 2: expected \"key = value\""},
        {"[camera]\nexposure = \xC0\xE2\xF2\xEE\n", "the file is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        const QString said = refusal(c.text);
        EXPECT_TRUE(said.startsWith(path)) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said)))
            << c.text << " -> " << said.toStdString();
        EXPECT_FALSE(said.contains(u'\n')) << "one line";
    }
    EXPECT_TRUE(read("").has_value()) << "an empty file takes every default";
}

TEST_F(StationConfigTest, APasswordFileOthersMayReadIsRefused) {
    write(QStringLiteral("open"), "secret\n", 0644);
    const QString said =
        refusal(QStringLiteral("[upload]\nurl = ftp://h/x\npassword_file = %1/open\n")
                    .arg(dir.path())
                    .toUtf8());
    EXPECT_TRUE(said.contains(QStringLiteral(":3: password_file: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("may be read by others (mode 0644)")))
        << said.toStdString();
    const QString missing =
        refusal(QStringLiteral("[upload]\nurl = ftp://h/x\npassword_file = %1/none\n")
                    .arg(dir.path())
                    .toUtf8());
    EXPECT_TRUE(missing.contains(QStringLiteral("is not a file that can be read")))
        << missing.toStdString();
}

TEST_F(StationConfigTest, AFileThatCannotBeReadIsSaidOnce) {
    QString said;
    EXPECT_FALSE(readStationConfig(dir.filePath(QStringLiteral("none.ini")), &said));
    EXPECT_EQ(said, dir.filePath(QStringLiteral("none.ini")) + QStringLiteral(": no such file"));
    EXPECT_FALSE(readStationConfig(dir.path(), &said)) << "a folder";
}

// Lines of any length are read whole: a reader that split long lines would turn the end
// of a long value into a line of its own.
TEST(IniFile, ReadsLongLinesWholeAndKeepsWhereEachValueStands) {
    const QByteArray longValue(5000, 'x');
    QString error;
    const auto file = IniFile::parse(
        "# comment\n[a]\r\nkey = " + longValue + "\n\n[b]\nkey=\"v ; w\" ; c\n", &error);
    ASSERT_TRUE(file) << error.toStdString();
    ASSERT_EQ(file->values.size(), 2u);
    EXPECT_EQ(file->values[0].value.size(), 5000);
    EXPECT_EQ(file->values[0].line, 3);
    EXPECT_EQ(file->values[1].section, QStringLiteral("b"));
    EXPECT_EQ(file->values[1].value, QStringLiteral("v ; w"));
    EXPECT_EQ(file->values[1].line, 6);
}

TEST(PictureNameResolution, IsTheFinestFieldAndCountersChangeEveryPicture) {
    EXPECT_EQ(nameResolutionSeconds(QStringLiteral("%Y%m%d-%H%M%S")), 1);
    EXPECT_EQ(nameResolutionSeconds(QStringLiteral("%Y%m%d-%H%M")), 60);
    EXPECT_EQ(nameResolutionSeconds(QStringLiteral("day-%F")), 86400);
    EXPECT_EQ(nameResolutionSeconds(QStringLiteral("cam-%n")), 0);
    EXPECT_FALSE(nameResolutionSeconds(QStringLiteral("picture")).has_value());
    EXPECT_FALSE(nameResolutionSeconds(QStringLiteral("100%%")).has_value());
}
