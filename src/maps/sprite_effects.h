#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace Engine {
class Renderer;
}

namespace Zentho {

/// Where an effect starts or ends: 1 to 3 are the battle scene's static points, 4 to 9 a character's mounts.
enum class Pos_Type {
    WholeCenter = 1,
    OurCenter = 2,
    EnemyCenter = 3,
    Body_Bottom = 4,
    Body_Lefthand = 5,
    Body_Righthand = 6,
    Body_Top = 7,
    Body_Center = 8,
    Body_Weapon = 9,
    None = 100,
};
void Describe(Engine::TypeBuilder<Pos_Type>& type);
enum class SpriteMoveShape { None = 0, Line = 1, ThrowLine = 2 };
void Describe(Engine::TypeBuilder<SpriteMoveShape>& type);
enum class SpriteMoveType { None = 0, Point_Line = 1, Target_Line = 2, Point_ThrowLine = 3 };
void Describe(Engine::TypeBuilder<SpriteMoveType>& type);
enum class SpriteTriggerEventType { None = 0, Interval = 1, ReachTarget = 2 };
void Describe(Engine::TypeBuilder<SpriteTriggerEventType>& type);
enum class SpriteDestroyType { Time = 0, TrriggerCount = 1, Action = 2, ReachTarget = 3 };
void Describe(Engine::TypeBuilder<SpriteDestroyType>& type);
enum class MountType { Null = 0 };
void Describe(Engine::TypeBuilder<MountType>& type);

/// Flies an effect from a start point to an end point, or after a target, with an optional height curve.
class SpriteMoveBase : public Engine::Behaviour {
public:
    using DescribedBase = SpriteMoveBase;
    static void Describe(Engine::TypeBuilder<SpriteMoveBase>& type);

    Engine::AnimationCurve YCurve;
    /// 0: no curve.
    float Frequency = 0;
    float Amplitude = 1;
    float Speed = 0;
    /// Run once on arrival.
    Engine::Event<> OverProcess;
    float CurrentMoveTime = 0;
    float TotalTime = 0;
    /// Idle until `Init`.
    bool isOver = true;

    virtual void Init(Engine::Vector3 start, Engine::Ref<Engine::Transform> endTransform, Engine::Vector3 end);
    virtual Engine::Vector3 GetTargetPos() const = 0;
    virtual Engine::Vector3 GetPosWithoutYCurve() = 0;
    virtual Engine::Vector3 GetForward() const = 0;
    bool CheckTimeEnoughReach(Engine::Vector3 start, Engine::Vector3 end, float time) const;

protected:
    void MoveOverInvoke();

private:
    void Start() override;
    void Update() override;
    float CurveAt(float time) const;
};

/// Moves to a fixed point.
class MoveToPoint : public SpriteMoveBase {
public:
    using DescribedBase = MoveToPoint;
    static void Describe(Engine::TypeBuilder<MoveToPoint>& type);
    Engine::Vector3 StartPos{};
    Engine::Vector3 EndPos{};
    void Init(Engine::Vector3 start, Engine::Ref<Engine::Transform> endTransform, Engine::Vector3 end) override;
    Engine::Vector3 GetTargetPos() const override { return EndPos; }
};

/// A straight line at `Speed`.
class MP_Line final : public MoveToPoint {
public:
    static void Describe(Engine::TypeBuilder<MP_Line>& type);
    Engine::Vector3 GetPosWithoutYCurve() override;
    Engine::Vector3 GetForward() const override;
};

/// A throw under gravity `G` that lands on the end point after the time a straight line would take.
class MP_ThrowLine final : public MoveToPoint {
public:
    static void Describe(Engine::TypeBuilder<MP_ThrowLine>& type);
    static constexpr float G = -10;
    Engine::Vector3 v0{};
    void Init(Engine::Vector3 start, Engine::Ref<Engine::Transform> endTransform, Engine::Vector3 end) override;
    Engine::Vector3 GetPosWithoutYCurve() override;
    Engine::Vector3 GetForward() const override;
};

/// Moves after a transform.
class MoveToTarget : public SpriteMoveBase {
public:
    using DescribedBase = MoveToTarget;
    static void Describe(Engine::TypeBuilder<MoveToTarget>& type);
    Engine::Ref<Engine::Transform> Target;
    void Init(Engine::Vector3 start, Engine::Ref<Engine::Transform> endTransform, Engine::Vector3 end) override;
    /// Where the target is, or was when it went.
    Engine::Vector3 GetTargetPos() const override;

protected:
    Engine::Vector3 mLastTargetPos{};
    Engine::Vector3 mPosition{};
};

/// Homes in at `Speed`; a target that is destroyed leaves the effect flying on to where it last was.
class MT_Line final : public MoveToTarget {
public:
    static void Describe(Engine::TypeBuilder<MT_Line>& type);
    Engine::Vector3 GetPosWithoutYCurve() override;
    Engine::Vector3 GetForward() const override;
};

/// Fires the effect's events.
class SpriteTriggerEventBase : public Engine::Behaviour {
public:
    using DescribedBase = SpriteTriggerEventBase;
    static void Describe(Engine::TypeBuilder<SpriteTriggerEventBase>& type);
    Engine::Event<> SpriteTrigger;
    virtual void SingletonInit(Engine::Ref<SpriteMoveBase>) {}
    virtual void Init() {}
    void Trigger() { SpriteTrigger(); }
};

/// First after `FirstDealy`, then every `TriggerInterval` seconds.
class STE_Interval final : public SpriteTriggerEventBase {
public:
    static void Describe(Engine::TypeBuilder<STE_Interval>& type);
    float FirstDealy = 0.1f;
    float TriggerInterval = 100;
    void Init() override;

private:
    void Update() override;
    float mRemaining = -1;
    bool mRunning = false;
};

/// When the mover arrives.
class STE_ReachTarget final : public SpriteTriggerEventBase {
public:
    static void Describe(Engine::TypeBuilder<STE_ReachTarget>& type);
    void SingletonInit(Engine::Ref<SpriteMoveBase> mover) override;
};

/// Ends the effect after `LifeTime` seconds (never when negative), and what else a derived class adds.
class SpriteDestroyBase : public Engine::Behaviour {
public:
    using DescribedBase = SpriteDestroyBase;
    static void Describe(Engine::TypeBuilder<SpriteDestroyBase>& type);
    float LifeTime = 4;
    virtual void SingletonInit(std::function<void()> endAction, Engine::Ref<SpriteMoveBase> mover,
                               Engine::Ref<SpriteTriggerEventBase> trigger);
    /// Starts the life time again.
    virtual void Init();

protected:
    void End();

private:
    void Update() override;
    std::function<void()> mEndAction;
    float mRemaining = 0;
    bool mAlive = false;
};

class SD_Time final : public SpriteDestroyBase {
public:
    static void Describe(Engine::TypeBuilder<SD_Time>& type);
};

/// Scripts end it with `SpriteRoot.LifeOver`.
class SD_Action final : public SpriteDestroyBase {
public:
    static void Describe(Engine::TypeBuilder<SD_Action>& type);
};

/// Also after `DestroyCount` triggers since `Init`.
class SD_TriggerCount final : public SpriteDestroyBase {
public:
    static void Describe(Engine::TypeBuilder<SD_TriggerCount>& type);
    int DestroyCount = 1;
    void SingletonInit(std::function<void()> endAction, Engine::Ref<SpriteMoveBase> mover,
                       Engine::Ref<SpriteTriggerEventBase> trigger) override;
    void Init() override;

private:
    void Count();
    int mCount = 0;
};

/// Also when the mover arrives.
class SD_ReachTarget final : public SpriteDestroyBase {
public:
    static void Describe(Engine::TypeBuilder<SD_ReachTarget>& type);
    void SingletonInit(std::function<void()> endAction, Engine::Ref<SpriteMoveBase> mover,
                       Engine::Ref<SpriteTriggerEventBase> trigger) override;
};

/// The mount points of a character.
class Body final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Body>& type);

    Engine::Ref<Engine::Transform> Bottom, Lefthand, Righthand, Top, Center, Weapon;
    MountType mountType = MountType::Null;
    std::map<Pos_Type, Engine::Ref<Engine::Transform>> mounts;

    /// A type with no mount answers the centre mount, after an error.
    Engine::Ref<Engine::Transform> GetMount(Pos_Type type);
    Engine::Vector3 GetTargetPos(Pos_Type type);
    Engine::Ref<Engine::Transform> GetTargetTransByActionName(const std::string& actName);
    Engine::Ref<Engine::Object> GetAnimator() { return nullptr; }

private:
    void Awake() override;
};

/// The three centres of the battle scene.
class SceneStaticPoint final {
public:
    static void Describe(Engine::TypeBuilder<SceneStaticPoint>& type);
    static void SetCenterData(Engine::Vector3 whole, Engine::Vector3 our, Engine::Vector3 enemy);
    static Engine::Vector3 GetCenter(Pos_Type type);
    static Engine::Vector3 OurToOtherDir() { return sOurToOtherDir; }

private:
    static inline Engine::Vector3 sWhole{}, sOur{}, sEnemy{}, sOurToOtherDir{};
};

/// Where skill effect templates are kept.
class ActionCommon final {
public:
    static void Describe(Engine::TypeBuilder<ActionCommon>& type);
    static inline std::string skillPath = "Effect\\Prefab\\Skill";
};

/// Marks a ball.
class Ball final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Ball>&) {}
};

/// Marks a fighting unit.
class CombatUnit final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<CombatUnit>& type);
};

/// The root of a pooled skill effect. Its template says which mover, trigger and destroyer it has; scripts start it
/// with a key and hear "SpriteAgent.SpriteTrigger" (key) at each trigger and "SpriteAgent.SpriteDestroy" (key) when
/// it ends, after which it goes back to its pool.
class SpriteRoot final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<SpriteRoot>& type);

    bool IsUIEffect = false;
    SpriteMoveShape MoveShape = SpriteMoveShape::Line;
    SpriteMoveType MoveType = SpriteMoveType::Target_Line;
    SpriteTriggerEventType TriggerEventType = SpriteTriggerEventType::ReachTarget;
    SpriteDestroyType DestroyType = SpriteDestroyType::ReachTarget;
    Engine::Ref<SpriteRoot> DestroyEffect;
    Pos_Type StartType = Pos_Type::None;
    Pos_Type EndType = Pos_Type::None;
    bool IsHitPos = true;
    bool HasInitDir = false;
    bool IsHang = false;
    bool ExchangeStartAndEnd = false;

    int spriteKey() const { return mSpriteKey; }
    bool hasDestroy() const { return mHasDestroy; }
    Engine::Ref<SpriteMoveBase> mover() const { return mMover; }

    void InitForUI(int key, Engine::Ref<Engine::Transform> parent, int sortingOrder, float localEulerZ);
    void InitWithBody(int key, Engine::Ref<Body> startBody, Engine::Vector3 startPos, Engine::Ref<Body> endBody,
                      Engine::Vector3 endPos, bool referEnemySide);
    void InitForCommon(int key, Engine::Ref<Engine::Transform> startUnit, Engine::Vector3 startPos,
                       Engine::Ref<Engine::Transform> endUnit, Engine::Vector3 endPos, bool referEnemySide);
    void RefreshPosAndResetDestroyTime(Engine::Vector3 pos);
    /// Back to the pool without telling the scripts; once per start.
    void LifeOver();

private:
    void Awake() override;
    void OnDisable() override;
    void OnTrigger();
    void Destroy();
    void StartBehaviours();
    static void CallScript(std::string_view function, int key);

    static inline Engine::Ref<Engine::GameObject> sSpriteParent;

    Engine::Ref<SpriteMoveBase> mMover;
    Engine::Ref<SpriteTriggerEventBase> mTrigger;
    Engine::Ref<SpriteDestroyBase> mDestroyer;
    bool mHasDestroy = false;
    int mSpriteKey = 0;
    bool mStartIsStatic = false, mEndIsStatic = false;
    int mLastSortingOrder = -1;
    std::vector<Engine::Ref<Engine::Renderer>> mRenderers;
    Engine::Ref<Engine::Transform> mStartTransform, mEndTransform;
};

}  // namespace Zentho
