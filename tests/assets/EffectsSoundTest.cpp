/*
 * Checks visual effects, particle moves, the record of downloaded files and sound playback, mostly
 * against archives the tests write themselves. Loads finish over frames, so a test asks for
 * something, steps the virtual clock with Run and only then looks at the result; where an effect's
 * exact age matters, it passes the time to the effect manager by hand. The managers are singletons
 * and keep their state between tests, so the fixtures reset them both before and after each test.
 * The sound tests build on the effect fixture and add rule rows, short encoded clips and the
 * persistent sound object, all of which must exist before the first sound is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "AssetFixture.h"
#include "assets/AssetLayer.h"
#include "assets/loading/ABResourcesLoader.h"
#include "assets/managers/AssetLoadTypeManager.h"
#include "assets/media/GfxManager.h"
#include "assets/media/ParMove.h"
#include "assets/media/SoundManager.h"
#include "config/RuleTables.h"
#include "config/tables/ConfAudio.h"
#include "engine/Application.h"
#include "engine/AudioMixer.h"
#include "engine/EngineRandom.h"
#include "engine/FrameLoop.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"
#include "foundation/FileHelper.h"
#include "foundation/GameLoop.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "soundgen/VorbisWriter.h"

// Archives of the test's own with a frame loop on the virtual clock.
class MediaAssetTest : public AssetTest {
protected:
    // The reset runs here as well as in the destructor, so a test does not depend on what ran
    // before it in the same process.
    MediaAssetTest() { resetFoundation(); }
    ~MediaAssetTest() override {
        // The effect manager is a singleton, so effects left playing would otherwise carry over
        // into the next test.
        GfxManager::Instance().ClearAll();
        resetFoundation();
    }
    static void resetFoundation() {
        CoolTimeManager::ResetRun();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    // Frames of 50 ms with the resources manager's step in each.
    void Run(double seconds) {
        // The added half rounds to the nearest frame, since the cast alone would drop a frame
        // whenever the quotient falls just under a whole number. Run(0.2) gives 4.5, cut to 4
        // frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            loop.Step(0.05, 1);
            Step();
        }
    }
    // The name goes into the path unchanged, so pass it in lower case like the rest of the path.
    // The prefab has its particle system on a child called ps, which the scaling test looks up by
    // that name.
    void WriteEffect(const std::string& name) {
        const std::string lower = "assets/tavoskassets/uitexiao/" + name;
        WriteArchive(inner(), lower + ".pkz",
                     {{lower + ".prefab", R"({"name": "Fx", "children": [{"name": "ps", "components": [{"type": "ParticleSystem"}]}]})"}});
    }
    engine::VirtualClock clock;
    // The loop is built from the clock, so the clock must stay declared above it: members are
    // constructed in order of declaration and destroyed in reverse.
    engine::FrameLoop loop{clock};
};

TEST_F(MediaAssetTest, GfxPlayerFadesAFifthOfItsDurationAtMostItsTimeLeft) {
    WriteEffect("fx");
    Init();
    GfxManager& gfx = GfxManager::Instance();
    struct Case {
        float duration, stopAfter, fade;
    };
    // With 2 s stopped at 1.5 s, a fifth is 0.4 s and 0.5 s are left, so the fade is 0.4 s.
    // Stopped at 1.95 s only 0.05 s are left, and that is the fade. A duration of 0 sets no end,
    // so no time left shortens the fade, and 0.2 s is expected.
    for (const Case& c : {Case{2.0f, 1.5f, 0.4f}, Case{2.0f, 1.95f, 0.05f}, Case{0.0f, 1.0f, 0.2f}}) {
        const int id = gfx.PlayGfx("fx", AssetType::UITeXiao, nullptr, 0, c.duration);
        gfx.OnLateUpdate(c.stopAfter);
        EXPECT_TRUE(gfx.isActive(id));
        gfx.StopGfx(id);
        EXPECT_FALSE(gfx.isActive(id));
        EXPECT_NEAR(gfx.Find(id)->m_limitLife, c.fade, 1e-5f) << c.duration << " stopped after " << c.stopAfter;
        // The extra millisecond carries the time past the limit despite float rounding. Up to then
        // a stopped effect is inactive but can still be found.
        gfx.OnLateUpdate(c.fade + 0.001f);
        EXPECT_FALSE(gfx.Find(id));
    }
    // A finite effect stops by itself once its time is up.
    const int timed = gfx.PlayGfx("fx", AssetType::UITeXiao, nullptr, 0, 1.0f);
    // Reaching the duration exactly already counts as its end. The effect is then only fading, so
    // Find still returns it.
    gfx.OnLateUpdate(1.0f);
    EXPECT_FALSE(gfx.isActive(timed));
    EXPECT_TRUE(gfx.Find(timed));
    // A NaN time runs out at once and the effect goes back.
    const int nan = gfx.PlayGfx("fx", AssetType::UITeXiao, nullptr, 0, std::nanf(""));
    // NaN compares false with every number, so a plain check that the age has reached the duration
    // would keep this effect for good. The first update has to end it and the second to remove it.
    gfx.OnLateUpdate(0.05f);
    EXPECT_FALSE(gfx.isActive(nan));
    gfx.OnLateUpdate(0.05f);
    EXPECT_FALSE(gfx.Find(nan));
}

TEST_F(MediaAssetTest, GfxPlayerPlacesItsCopyAndScalesItsParticlesUntilReset) {
    WriteEffect("fx");
    Init();
    GfxManager& gfx = GfxManager::Instance();
    auto* parent = engine::SceneObject::Create("Hero");
    // This child is there first, so finding the copy at sibling index 0 later shows that it was
    // inserted in front and not appended.
    engine::SceneObject::Create("Before")->SetParent(parent, false);
    const int id = gfx.PlayGfx("fx", AssetType::UITeXiao, parent, 0, {1, 2, 0}, {0, 0, 90}, 0.0f, 2.0f);
    // A scale of zero is raised to 0.0001, and the NaN scale below must end at the same minimum,
    // though an ordinary comparison would let NaN through.
    const int tiny = gfx.PlayGfx("fx", AssetType::UITeXiao, {5, 5, 0}, {}, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(gfx.Find(tiny)->m_scale, 0.0001f);
    const int nanScale = gfx.PlayGfx("fx", AssetType::UITeXiao, {5, 5, 0}, {}, 1.0f, std::nanf(""));
    EXPECT_FLOAT_EQ(gfx.Find(nanScale)->m_scale, 0.0001f);
    Run(0.2);
    engine::SceneObject* copy = gfx.Find(id)->m_obj.get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().GetSiblingIndex(), 0);
    EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 1.0f);
    // The scale is applied to the child that holds the particle system: 1 in the prefab times 2
    // asked for gives 2.
    EXPECT_FLOAT_EQ(copy->transform().Find("ps")->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(gfx.Find(tiny)->m_obj.get()->transform().position().y, 5.0f);
    gfx.ClearAll();
    EXPECT_EQ(gfx.ActiveCount(), 0u);
    EXPECT_FALSE(copy->transform().parent());  // destroyed: detached at once
}

TEST_F(MediaAssetTest, GfxPlayerWhoseEffectIsMissingLogsAndIsRemoved) {
    Init();
    GfxManager& gfx = GfxManager::Instance();
    const int id = gfx.PlayGfx("nothing", AssetType::UITeXiao, nullptr, 0, 2.0f);
    Run(0.2);
    EXPECT_TRUE(Logged("gfx nothing created failed !"));
    // The 2 s asked for are far from over here, so the removal comes from the failed load and not
    // from the duration running out.
    gfx.OnLateUpdate(0.05f);
    gfx.OnLateUpdate(0.05f);
    EXPECT_FALSE(gfx.Find(id));
}

TEST(ParMoveSteps, FixedSixteenMillisecondSteps) {
    // 50 ms hold three whole steps of 16 ms, 48 ms in all. 10 ms and 0 are shorter than one step
    // and still count as one.
    EXPECT_EQ(ParMove::StepsOf(0.05f), 3);
    EXPECT_EQ(ParMove::StepsOf(0.01f), 1);
    EXPECT_EQ(ParMove::StepsOf(0.0f), 1);
}

// The scatter is a view's draw: the general stream, which auto play picks its moves from, stays
// where it was.
TEST_F(MediaAssetTest, ParMoveWaitsForItsParticlesThenPullsThemToTheTargetAndCallsBackOnce) {
    // The first seeding is used up to learn the next draw, the second puts the stream back in
    // front of it. Any draw from this stream during the move would make the last check of the test
    // differ.
    engine::EngineRandom::Seed(7);
    const int nextPick = engine::EngineRandom::Range(0, 1000);
    engine::EngineRandom::Seed(7);
    auto* fx = engine::SceneObject::Create("Energy");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // With no emission of its own, the system holds just the particles the test emits, and their
    // 100 s of life outlast the run, so none dies before it is cleared.
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 100.0f;
    ps->duration = 100.0f;
    auto* move = fx->AddComponent<ParMove>();
    auto* target = engine::SceneObject::Create("Hero");
    target->transform().SetPosition({2000, 0, 0});
    move->SetTarget(target);
    int calls = 0;
    move->CallBack = [&] { ++calls; };
    move->Play();
    ps->Emit(3);
    Run(0.05);
    EXPECT_FALSE(move->isCanPlay());  // fewer than RoundNum alive
    ps->Emit(2);
    Run(0.05);
    ASSERT_TRUE(move->isCanPlay());
    std::vector<engine::ParticleSystem::Particle> now;
    ps->GetParticles(now);
    ASSERT_EQ(now.size(), 5u);
    // The fifth particle has index 4, so its scatter is 4 * 40 = 160. The tolerance allows for one
    // 50 ms frame of three steps, each moving it by up to 18.
    EXPECT_NEAR(now[4].position.y, 160.0f, 18.0f * 3 + 0.01f);  // scattered 40 per index, then moved
    Run(10.0);
    ps->GetParticles(now);
    // The value is exact: a particle that has arrived stays on the target and does not swing past
    // it.
    EXPECT_FLOAT_EQ(now[0].position.x, 2000.0f);
    // Emptying the system is what ends the move. Two more frames follow, so a callback repeated on
    // each frame without particles would be counted twice.
    ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    Run(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::EngineRandom::Range(0, 1000), nextPick);
}

class LoadTypeTest : public AssetTest {
protected:
    // The record lives both in the singleton and in a file on disk, so both are cleared; a
    // leftover file would be read by the next Init.
    LoadTypeTest() {
        AssetLoadTypeManager::Instance().ResetRun();
        std::filesystem::remove(file());
    }
    ~LoadTypeTest() override {
        std::filesystem::remove(file());
        AssetLoadTypeManager::Instance().ResetRun();
    }
    static std::string file() { return AppPersistentDataPathFileHelper::FullPath(AssetLoadTypeManager::assetLoadTypeDataName); }
};

TEST_F(LoadTypeTest, DownloadedFilesAreRecordedPerTypeOnceAndSurviveARestart) {
    auto& m = AssetLoadTypeManager::Instance();
    m.Init();
    EXPECT_TRUE(m.GetAssetLoadTypeDataList().empty());
    // The second part of the path selects the type in any case, and the rest is the item's name.
    // The first spelling recorded is kept, so the lower-case repeat below adds nothing and the
    // list holds Hero_01 alone.
    m.AddAssetLoadTypeItem("outer/HEROPIC/Hero_01");
    m.AddAssetLoadTypeItem("outer/heropic/hero_01");  // the same file, other case
    m.AddAssetLoadTypeItem("outer/excelbyte/ConfAudio");
    m.AddAssetLoadTypeItem("outer/heropic");  // too short
    m.AddAssetLoadTypeItem("outer/nosuchtype/x");
    EXPECT_TRUE(Logged("下载的资源路径错误====outer/heropic"));
    ASSERT_TRUE(m.GetAssetLoadTypeItemNames(AssetType::HeroPic));
    EXPECT_EQ(*m.GetAssetLoadTypeItemNames(AssetType::HeroPic), (std::vector<std::string>{"Hero_01"}));
    EXPECT_FALSE(m.GetAssetLoadTypeItemNames(AssetType::Music));

    // This drops only what is in memory, so whatever Init finds afterwards must have come from the
    // file.
    m.ResetRun();
    m.Init();  // read back from the file
    EXPECT_TRUE(m.GetIsBeAssetLoadTypeItemName(AssetType::HeroPic, "HERO_01"));
    EXPECT_TRUE(m.GetIsBeAssetLoadTypeItemName(AssetType::ExcelDataBytesFile, "ConfAudio"));
    EXPECT_FALSE(m.GetIsBeAssetLoadTypeItemName(AssetType::Music, "Hero_01"));

    // The manager is not reset before this Init, so an unreadable file must also clear the list
    // loaded earlier, not just add nothing to it.
    const std::vector<std::uint8_t> junk{'{', 'x'};
    AppPersistentDataPathFileHelper::CreateLocalFile(AssetLoadTypeManager::assetLoadTypeDataName, &junk);
    m.Init();
    EXPECT_TRUE(m.GetAssetLoadTypeDataList().empty());
}

class SoundManagerTest : public MediaAssetTest {
protected:
    SoundManagerTest() {
        // Fixed answers keep the tests independent of any stored settings. A test that needs a
        // channel off installs its own hook over these.
        auto& s = SoundManager::settings;
        s.MusicSetting.Install([] { return true; });
        s.SoundSetting.Install([] { return true; });
        s.MusicVolume.Install([] { return 1.0f; });
        s.SoundVolume.Install([] { return 1.0f; });
        s.IsGuide.Install([] { return false; });
        s.GuideId.Install([] { return 0; });
        // Rows 2001 and 2028 share clip a, and 2027 and 2029 share clip b, so a check on the
        // clip's name cannot tell these rows apart.
        tables.Load<ConfAudio>({{{"sn", "2001"}, {"soundValue", "100"}, {"fileName", "a"}},
                                {{"sn", "2027"}, {"soundValue", "100"}, {"fileName", "b"}, {"delay", "500"}},
                                {{"sn", "2028"}, {"soundValue", "100"}, {"fileName", "a"}},
                                {{"sn", "2029"}, {"soundValue", "100"}, {"fileName", "b"}},
                                {{"sn", "2031"}, {"soundValue", "100"}, {"fileName", "hum"}, {"loop", "1"}},
                                {{"sn", "3000"}, {"soundValue", "100"}, {"fileName", "boss"}},
                                {{"sn", "4000"}, {"soundValue", "50"}, {"fileName", "hit"}}});
        // Clip a lasts 1 s, b and boss 2 s. They are this short so that a few virtual seconds take
        // the music list through several entries.
        for (const char* music : {"a", "b", "boss"}) writeClip("music", music, music[0] == 'a' ? 1.0f : 2.0f);
        for (const char* sound : {"hum", "hit"}) writeClip("sound", sound, 0.5f);
        std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/packaged/ViewTemplates/SoundManager.json");
        const std::string lower = "assets/tavoskassets/gameuiprefab/soundmanager";
        WriteArchive(inner(), lower + ".pkz", {{lower + ".prefab", std::string(std::istreambuf_iterator<char>(in), {})}});
        // The template's archive has to be on disk by now, because the sound object added below is
        // built from it. The instance is fetched last, once that object exists.
        Init();
        AssetLayer::InstallHooks();
        object = GameLoop::AddSoundManager();
        sound = SoundManager::Instance();
    }
    ~SoundManagerTest() override {
        // This destructor runs before the base one, so the sound object is gone before the
        // foundation is reset.
        if (object) engine::Object::DestroyImmediate(object);
        // The settings are static and outlive the test. Emptying the hooks keeps a later test from
        // calling lambdas bound to this one's local variables.
        auto& s = SoundManager::settings;
        s.MusicSetting.Install(nullptr);
        s.SoundSetting.Install(nullptr);
        s.MusicVolume.Install(nullptr);
        s.SoundVolume.Install(nullptr);
        s.IsGuide.Install(nullptr);
        s.GuideId.Install(nullptr);
    }
    void writeClip(const std::string& folder, const std::string& name, float length) {
        const std::string lower = "assets/tavoskassets/" + folder + "/" + name;
        // The sample count is the length times the rate: 0.5 s at 22050 Hz gives 11025 samples.
        // Their value is constant but not zero, so the clip is not digital silence.
        const std::vector<std::uint8_t> ogg =
            soundgen::EncodeVorbis(std::vector<float>(static_cast<std::size_t>(length * 22050.0f), 0.1f), 22050);
        WriteArchive(inner(), lower + ".pkz", {{lower + ".ogg", std::string(ogg.begin(), ogg.end())}});
    }
    // Tells which clip the music source holds, or an empty string if it holds none. It does not
    // tell whether the source is playing or audible.
    std::string music() const {
        auto* source = sound->player()->musicPlayer;
        return source->clip ? source->clip->name : "";
    }
    testconf::RuleTables tables;
    engine::SceneObject* object = nullptr;
    // A component of the object above, so it is not deleted separately.
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, ThePersistentObjectComesFromThePackagedTemplate) {
    ASSERT_TRUE(object);
    EXPECT_EQ(&sound->gameObject(), object);
    ASSERT_TRUE(sound->player());
    EXPECT_EQ(&sound->player()->musicPlayer->gameObject(), object);  // the template's source
    EXPECT_EQ(sound->player()->SourceCount(), 2u);
    EXPECT_TRUE(object->transform().Find("SoundManager"));
    engine::SceneObject* fx = sound->GetSoundEffectObj("fx");
    EXPECT_EQ(sound->GetSoundEffectObj("fx"), fx);
    // Effect objects are kept by name, which is why the second request returned the same one.
    // Clear forgets them, and the next request makes a new one.
    sound->Clear();
    EXPECT_NE(sound->GetSoundEffectObj("fx"), fx);
}

TEST_F(SoundManagerTest, TheBaseMusicListGoesThroughItsEntriesAndEndsWhenAnotherMusicPlays) {
    sound->PlayMusic(2001);
    Run(0.2);
    EXPECT_EQ(music(), "a");
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 1u);  // sound 2031 goes with the base music
    std::set<std::string> heard;
    // Samples the music for 4 s, longer than a and b take together, and collects the names in a
    // set, so neither the order of the entries nor a pause between them matters.
    for (int i = 0; i < 40; ++i) {
        Run(0.1);
        heard.insert(music());
    }
    EXPECT_TRUE(heard.count("a") && heard.count("b"));
    sound->PlayMusic(3000);
    Run(0.2);
    EXPECT_EQ(music(), "boss");
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 0u);
    // Three times the 2 s of boss, time enough for a list still running to put a or b back.
    Run(6.0);  // the list has ended: the single music stays
    EXPECT_EQ(music(), "boss");
    sound->StopMusic();
    EXPECT_EQ(music(), "");
}

// With music off the start music still plays, and ends at the next music the game asks for.
TEST_F(SoundManagerTest, TheStartMusicPlaysWhateverTheSettingUntilTheNextMusic) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "music on" : "music off");
        // The value is captured by copy, because the hook stays installed after this pass of the
        // loop has ended.
        SoundManager::settings.MusicSetting.Install([on] { return on; });
        sound->PlayStartMusic();
        Run(0.2);
        EXPECT_EQ(music(), "b");  // the start music is sound 2029
        sound->PlayMusic(3000);
        Run(0.2);
        // With music off, the request still ends the start music but puts nothing in its place, so
        // the source is left without a clip.
        EXPECT_EQ(music(), on ? "boss" : "");
        sound->StopMusic();
    }
}

// A start muted asks for the home's music and its ambience all the same: switched on, the sound
// brings the ambience and the music brings the home's music, with no other screen asked for first.
// An ambience the game stopped meanwhile stays stopped.
TEST_F(SoundManagerTest, AfterAMutedStartTheHomeIsHeardOnceItsChannelsAreSwitchedOn) {
    bool musicOn = false, soundOn = false;
    // Captured by reference, so flipping the local flag changes the setting's answer. The manager
    // acts on it when the matching update call is made, as after a real switch.
    SoundManager::settings.MusicSetting.Install([&musicOn] { return musicOn; });
    SoundManager::settings.SoundSetting.Install([&soundOn] { return soundOn; });
    sound->UpdateVolumes();
    sound->PlayMusic(2001);
    Run(3.0);
    EXPECT_EQ(music(), "") << "silence while the music is off";
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 0u);
    soundOn = true;
    sound->UpdateSoundVolume();
    Run(0.2);
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 1u) << "the home's ambience once the sound is on";
    musicOn = true;
    sound->UpdateMusicVolume();
    std::set<std::string> heard;
    // Ten samples over one second, accepting either clip, since the list may start with a or b.
    for (int i = 0; i < 10; ++i) {
        Run(0.1);
        heard.insert(music());
    }
    EXPECT_TRUE(heard.count("a") || heard.count("b")) << "the home's music within a second of the switch";

    soundOn = false;
    sound->UpdateSoundVolume();
    // The stop ends the ambience heard so far, the next line asks for it again while muted, and
    // the music after that withdraws the request. Nothing may be left waiting when the sound comes
    // back on.
    sound->StopSound(2031);
    sound->PlayMusic(2001);
    sound->PlayMusic(3000);  // another screen's music ends the home's ambience before the sound is on
    soundOn = true;
    sound->UpdateSoundVolume();
    Run(0.2);
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 0u);
}

// A file that is no Vorbis stream is reported and not played; the sounds around it still are. The
// length-only clips of older content still time their sources, unheard.
TEST_F(SoundManagerTest, AClipThatDoesNotDecodeIsReportedAndSkipped) {
    const std::string lower = "assets/tavoskassets/sound/hum";
    // Overwrites the intact archive from the setup. This works after Init because a clip is read
    // when it is first played, so it must be replaced before that.
    WriteArchive(inner(), lower + ".pkz", {{lower + ".ogg", "OggS and then nothing of a stream"}});
    const std::string old = "assets/tavoskassets/music/boss";
    WriteArchive(inner(), old + ".pkz", {{old + ".ogg", R"({"length": 2.0})"}});
    sound->PlayMusic(3000);
    std::vector<std::string> reports;
    EventHelper::OnException = [&reports](std::exception_ptr e) { reports.push_back(EventHelper::ExceptionText(e)); };
    sound->PlaySound(2031);
    sound->PlaySound(4000);
    Run(0.1);
    // The handler writes to a local vector, so it is removed before the test returns.
    EventHelper::OnException = nullptr;
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 0u);
    EXPECT_EQ(sound->player()->PlayingCount("hit"), 1u);
    EXPECT_EQ(music(), "boss");
    EXPECT_FLOAT_EQ(sound->player()->musicPlayer->clip->length, 2.0f);
    // A single report also shows that the length-only boss clip was accepted and not counted as a
    // failure.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("未知的音乐资源:" + lower), std::string::npos) << reports[0];
}

// A clip damaged past its headers loads for its length; where sound is heard it is decoded as its
// load completes, so its load fails there: reported, none of its waiting plays played, the sounds
// beside it heard. Every later load of it is reported too, also once the mixer is idle.
TEST_F(SoundManagerTest, AClipDamagedPastItsHeadersIsReportedWhenItsLoadCompletes) {
    const std::string lower = "assets/tavoskassets/sound/hum";
    const std::vector<std::uint8_t> ogg = soundgen::EncodeDamagedVorbis(std::vector<float>(6 * 22050, 0.1f), 22050);
    WriteArchive(inner(), lower + ".pkz", {{lower + ".ogg", std::string(ogg.begin(), ogg.end())}});
    std::vector<std::string> reports;
    EventHelper::OnException = [&reports](std::exception_ptr e) { reports.push_back(EventHelper::ExceptionText(e)); };
    // A tap that throws its samples away is enough to make the mixer count as heard, which moves
    // decoding to the moment the load completes. Without it the damage would not come up there.
    engine::AudioMixer::Instance().SetTap([](const std::int16_t*, std::size_t, int) {});
    sound->PlaySound(2031);
    sound->PlaySound(2031);
    sound->PlaySound(4000);
    Run(0.1);
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 0u);
    EXPECT_EQ(sound->player()->PlayingCount("hit"), 1u);
    ASSERT_EQ(reports.size(), 2u) << "each play's own load";
    EXPECT_NE(reports[0].find("未知的音乐资源:" + lower), std::string::npos) << reports[0];
    // Without the tap the mixer is idle again, yet the clip already found damaged must still fail:
    // the third play brings the third report.
    engine::AudioMixer::Instance().SetTap(nullptr);
    sound->PlaySound(2031);
    Run(0.1);
    EventHelper::OnException = nullptr;
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(sound->player()->PlayingCount("hum"), 0u);
}

TEST_F(SoundManagerTest, AClipThatStopsGoesBackToTheResourcesManager) {
    sound->PlaySound(4000);
    Run(0.1);
    ASSERT_EQ(sound->player()->PlayingCount("hit"), 1u);
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    // The cache is asked by the archive's path without the .pkz ending.
    const std::string path = "assets/tavoskassets/sound/hit";
    EXPECT_TRUE(loader->IsCached(path));
    // The clip lasts 0.5 s, so it has ended well within this second. Its player must then release
    // it, and with no other user it leaves the cache.
    Run(1.0);
    EXPECT_EQ(sound->player()->PlayingCount("hit"), 0u);
    EXPECT_FALSE(loader->IsCached(path));
}
