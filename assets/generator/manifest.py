"""Every file that the game loads from resources/, as the screens name it."""

NUMBERED = (
    [f"usr{n}.png" for n in range(1, 17)]
    + [f"{n}.png" for n in range(1, 22)]
    + [f"dice{n}.png" for n in range(1, 7)]
    + [f"diceSide_{n}.png" for n in range(1, 9)]
    + [f"winner{n}.png" for n in range(1, 5)]
    + [f"select{n}.png" for n in range(1, 5)]
    + [f"select_Game_User{n}.png" for n in range(1, 5)]
    + [f"Game_User{n}_selected_single.png" for n in range(1, 5)]
    + [f"playtoken_Game_User{n}.png" for n in range(1, 5)]
)

NAMED = """
splashScreen.png background.png theme-logo.png borad-2.png NewTileMap_64.tmx
blue.png red.png green.png yellow.png Player_Selection.png down_arrow.png star.png
exitgameboard.png Login_bg.png LoginBoard.png selectcolor_bg.png selectcolor_board.png
help_board.png helplbl_board.png Rules_1.png winner-borad-plain.png winner_board_round.png
winnerStar.png Congratulation.png crown.png winnerBack.png winnerShare.png
select_room_layout.png selectRoom_label_bg.png selectshopoption_bg.png 10_INR_board.png
freecoin_bg.png freecoinlabel_bg.png setting_display.png selectplayer_bg.png
selectplayer3_bg.png selectplayerlabel_bg.png selectplayercount_bg.png
change_username.png change_username2p&3p.png username.png flag_bg.png text-box1.png bg1.jpg
yes.png no.png Back.png Close.png Cancel_Icon.png cancel.png btn_red_bg.png Play_yellow.png
Guest_Bg.png Facebook_Bg.png blue_round_btn.png usergo.png userback.png button_top1.png button2.png
Edit_icon.png On.png Off.png switch_white-1.png blankRadio.png
winner.png setting_icon.png help.png shareImg.png like.png freeCoin.png AD1.png
no internet icon.png chat-icon.png chat_img2.png
coin.png coin1.png coin 2.png coin50.png coin100.png coins.png CoinStack.png 1000.png
user.png user_fb.png goldenFrame.png playerNameBoard.png MultiPlayerLabelBoard.png SearchingBoard.png
Multi_player_turnindicator_back.png Multi_player_turnindicator_forth.png player.png
Computer.png Local-Mode.png play_online_1.png play_online_3.png play_online_4.png
play_with_friend_green.png privateFriend2.png
wheel2.png wheel_ring.png wheel_stand.png spinArrow.png spin_btn.png spin100.png small_wheel_stand.png
country_flags.plist country_flags.png working.plist working.png working1.png
click2.mp3 diceSound.mp3 moveSound.mp3 killSound.mp3 winSound.mp3 safePosition.mp3 Clap1.mp3
collect_coin.mp3 spin-wheel.mp3
"""

# Names with spaces are written with their spaces in NAMED, so split on the known ones first.
SPACED = ["no internet icon.png", "coin 2.png"]


def named():
    text = NAMED
    for name in SPACED:
        text = text.replace(name, "")
    return SPACED + text.split()


FONTS = ["fonts/Arial Bold.ttf", "fonts/Symbola.ttf"]

ALL = sorted(set(NUMBERED + named() + FONTS))
